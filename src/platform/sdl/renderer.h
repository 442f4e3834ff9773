#pragma once
// Draws a frame of the game: the scene's visible objects in tree order, each by its look and
// components, then the ad on show over everything. Driven by the scene data alone; it never
// changes the scene.
//
// Most of a scene keeps still most of the time. The renderer is made of parts that each keep
// one side of that:
//   - SceneChanges (scene_changes.h): what changed since the frame drawn last, and each
//     object's role, worked out at scene load and whenever the object's look changes;
//   - StillLayer (still_layer.h): the objects at the start of the tree that have not changed
//     for a while, drawn once into a layer that later frames copy; only the objects from the
//     first one that moved or changed are drawn anew each frame;
//   - ChangedAreas (changed_areas.h): with a renderer that keeps its frame buffer, only the
//     areas that changed are drawn, and the layer may hold any still objects;
//   - draw_object (object_drawer.h): how one object is drawn.
// This class runs a frame through them.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ads.h"
#include "platform/object.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/changed_areas.h"
#include "platform/sdl/draw_areas.h"
#include "platform/sdl/frame_view.h"
#include "platform/sdl/painters.h"
#include "platform/sdl/scene_changes.h"
#include "platform/sdl/still_layer.h"

namespace dicedare {

class SpriteTable;

class SceneRenderer {
 public:
  // Objects of the roles `painters` knows are drawn by their painters; it must outlive the
  // renderer.
  SceneRenderer(SDL_Renderer* renderer, const std::string& assets_dir,
                const PainterRegistry& painters)
      : canvas_(renderer, assets_dir), painters_(painters), changes_(painters) {}

  // Draws the frame over the renderer's whole output, the scene letterboxed in it.
  void draw(const FrameView& frame);

  // Whether the frame looks any different from the one drawn last: an object shown, hidden,
  // moved or changed in look, text or picture, the ad on show, the focus ring, the output's
  // size; true before the first frame and after invalidate(). A window draws and presents only
  // frames that do.
  bool changed(const FrameView& frame);
  // The window's picture is lost or stale (exposed, resized): the next frame is drawn.
  void invalidate() { last_.drawn = false; }
  // The game time at which the frame's looks change by themselves (something in motion: the
  // next frame; a painted piece's next step, a caret's blink, a pressed look ending); infinity when
  // they never do.
  double next_change(const FrameView& frame) const { return changes_.next_change(frame); }

  // Where the last frame put the scene in the output.
  const Viewport& viewport() const { return canvas_.viewport(); }
  Canvas& canvas() { return canvas_; }

  // Whether still objects are kept in the layer (on by default); without, the layer holds the
  // backdrop alone.
  void keep_still_layer(bool on) { layering_ = on; }
  // Whether objects under a covering one are left undrawn (on by default).
  void skip_covered(bool on) { skip_covered_ = on; }
  // Whether a frame redraws only the area that changed, over what the output still holds from
  // the frame before (off by default: only a renderer drawing into a kept frame buffer, the
  // software one, may). The backdrop is then kept in a texture of its own.
  void redraw_changes_only(bool on) {
    // Where objects draw is known only from a whole frame drawn this way.
    if (on != changes_only_) whole_frame_ = true;
    changes_only_ = on;
    changes_.record_changes(on);
  }
  // Between frames that draw, with redraw_changes_only: objects that have come to rest join
  // the layer, a few at a time, when layer_due() has come; the output does not change.
  void tidy_layer(const FrameView& frame);
  double layer_due() const {
    return changes_only_ && !areas_.layer_is_prefix() ? areas_.layer_due() : ChangedAreas::inf_time;
  }
  // The areas the last frame drew, in output pixels: the whole output after a full frame.
  using Areas = DrawAreas;
  static constexpr std::size_t max_areas = DrawAreas::max_areas;
  const Areas& drawn_areas() const { return drawn_areas_; }
  // Whether the last frame drew the whole output.
  bool drew_whole() const { return drew_whole_; }
  // The layer's contents are lost (the renderer's targets were reset): paint it again.
  void forget_layer() { layer_.forget(); }
  // While nothing is drawn: loads one image the scene may show later and has not shown yet
  // (the dice's other faces), so that the frame that first shows it does not wait for it.
  // False when every image of the frame's sprites is loaded.
  bool load_image_ahead(const FrameView& frame);
  // While nothing is drawn: draws out of sight, once, one look that a painted object of the
  // scene last drawn, shown or not, takes later (see Painter::rehearses), so that the frame
  // that first shows it does no first-time work. False when no such look is left.
  bool rehearse_ahead(const FrameView& frame);
  // How many objects the layer holds now; 0 when the last frame drew everything anew.
  std::size_t layered_objects() const { return layer_.count(); }

  // Frames an object must keep still before it goes into the layer, or seconds of game time.
  static constexpr std::uint64_t settle_frames = SceneChanges::settle_frames;
  static constexpr double settle_seconds = SceneChanges::settle_seconds;

 private:
  void track_changes(const FrameView& frame);
  // Where an object may draw, before it is drawn: its box and what its look reaches beyond.
  SDL_Rect reach_of(const FrameView& frame, const SceneObject& o, std::size_t index) const;
  // Brings the layer up to date with the first `still` objects and copies it to the output.
  void draw_layer(const FrameView& frame, Color background, std::size_t still);
  // Draws the objects from `first` to `end`, over the whole scene or (limited) over `area`; an
  // object known to lie outside that area is passed over. `pick` takes only the objects in or
  // over a layer of any still objects.
  enum class Pick { all, in_layer, over_layer };
  void draw_objects(const FrameView& frame, std::size_t first, std::size_t end,
                    const SDL_Rect* area, Pick pick = Pick::all);
  // With redraw_changes_only: the layer made true to the objects it holds now.
  void update_layer(const FrameView& frame, Color background);
  // Draws only the areas that changed; false when the frame must be drawn whole.
  bool partial_frame(const FrameView& frame, Color background);

  Canvas canvas_;
  const PainterRegistry& painters_;
  SceneChanges changes_;
  StillLayer layer_;
  ChangedAreas areas_;
  bool layering_ = true;
  bool skip_covered_ = true;
  bool changes_only_ = false;

  bool tracked_ = false;     // track_changes() has seen the frame about to be drawn
  bool whole_frame_ = true;  // the next frame draws everything
  Areas drawn_areas_;
  bool drew_whole_ = true;
  // What the frame drawn last showed besides the scene.
  struct LastFrame {
    bool drawn = false;  // a frame has been drawn since invalidate()
    int w = 0, h = 0;    // the output's size
    AdOverlay ad;
    bool unsaved = false;
    std::string_view note;  // the text of the store's notice
    ObjectRef key_focus;
  } last_;
  // How far load_image_ahead() and rehearse_ahead() have come.
  struct Ahead {
    const SpriteTable* sprites = nullptr;
    std::size_t next_sprite = 0;
    std::uint64_t scene = 0;
    std::size_t next_rehearsal = 0;
  } ahead_;
};

}  // namespace dicedare
