#pragma once
// Draws a frame of the game: the scene's visible objects in tree order, each by its look and
// components, then the ad on show over everything. Driven by the scene data alone; it never
// changes the scene.
//
// Most of a scene keeps still most of the time. The objects at the start of the tree that have
// not changed for a while are drawn once into a layer that later frames copy; only the objects
// from the first one that moved or changed are drawn anew each frame.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/object.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/painters.h"

namespace dicedare {

class Scene;
class SpriteTable;
class Runtime;

// Everything one frame shows.
struct FrameView {
  const Scene* scene = nullptr;
  const SpriteTable* sprites = nullptr;
  ObjectRef focused;    // the input field that has the keyboard
  ObjectRef hovered;    // the control under the mouse
  ObjectRef held;       // the control pressed and not yet released
  ObjectRef key_focus;  // the control in the keyboard's focus ring
  double time = 0;      // game time in seconds, for the caret's blink and gentle motion
  AdOverlay ad;
  bool unsaved = false;      // the store cannot write: a small notice says progress is not saved
  bool closing = false;      // the game closes: the notice says what could not be saved
  bool raw_textures = true;  // raw images show their textures (made on the same renderer)
};

FrameView frame_view(const Runtime& runtime, const AdService* ads);

class SceneRenderer {
 public:
  // Objects of the roles `painters` knows are drawn by their painters; it must outlive the
  // renderer.
  SceneRenderer(SDL_Renderer* renderer, const std::string& assets_dir,
                const PainterRegistry& painters)
      : canvas_(renderer, assets_dir), painters_(painters) {}

  // Draws the frame over the renderer's whole output, the scene letterboxed in it.
  void draw(const FrameView& frame);

  // Whether the frame looks any different from the one drawn last: an object shown, hidden,
  // moved or changed in look, text or picture, the ad on show, the focus ring, the output's
  // size; true before the first frame and after invalidate(). A window draws and presents only
  // frames that do.
  bool changed(const FrameView& frame);
  // The window's picture is lost or stale (exposed, resized): the next frame is drawn.
  void invalidate() { drawn_ = false; }
  // The game time at which the frame's looks change by themselves (something in motion: the
  // next frame; a painted piece's next step, a caret's blink, a pressed look ending); infinity when
  // they never do.
  double next_change(const FrameView& frame) const;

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
  }
  // Between frames that draw, with redraw_changes_only: objects that have come to rest join
  // the layer, a few at a time, when layer_due() has come; the output does not change.
  void tidy_layer(const FrameView& frame);
  double layer_due() const { return changes_only_ && !layer_is_prefix_ ? layer_due_ : inf_time; }
  // The areas the last frame drew, in output pixels: the whole output after a full frame.
  static constexpr std::size_t max_areas = 6;
  struct Areas {
    std::array<SDL_Rect, max_areas> rects{};
    std::size_t count = 0;
    // Adds an area, merged with those it overlaps (or, with no room left, with the one it
    // grows least).
    void add(SDL_Rect r);
    bool holds(const SDL_Rect& r) const;
    const SDL_Rect* begin() const { return rects.data(); }
    const SDL_Rect* end() const { return rects.data() + count; }
  };
  const Areas& drawn_areas() const { return drawn_areas_; }
  // Whether the last frame drew the whole output.
  bool drew_whole() const { return drew_whole_; }
  // The layer's contents are lost (the renderer's targets were reset): paint it again.
  void forget_layer() {
    layer_painted_ = false;
    layer_count_ = 0;
  }
  // While nothing is drawn: loads one image the scene may show later and has not shown yet
  // (the dice's other faces), so that the frame that first shows it does not wait for it.
  // False when every image of the frame's sprites is loaded.
  bool load_image_ahead(const FrameView& frame);
  // While nothing is drawn: draws out of sight, once, one look that a painted object of the
  // scene last drawn, shown or not, takes later (see Painter::rehearses), so that the frame
  // that first shows it does no first-time work. False when no such look is left.
  bool rehearse_ahead(const FrameView& frame);
  // How many objects the layer holds now; 0 when the last frame drew everything anew.
  std::size_t layered_objects() const { return layer_count_; }

  // Frames an object must keep still before it goes into the layer, or seconds of game time.
  static constexpr std::uint64_t settle_frames = 30;
  static constexpr double settle_seconds = 0.5;

 private:
  const SpriteTable* sprites_ahead_ = nullptr;  // the sprites load_image_ahead() went through
  std::size_t next_sprite_ahead_ = 0;           // up to here
  std::uint64_t rehearsed_scene_ = 0;           // the scene rehearse_ahead() went through
  std::size_t next_rehearsal_ = 0;              // up to this object
  void draw_object(const FrameView& frame, std::size_t index, bool focused);
  bool entering_card(const FrameView& frame, std::size_t index, Box& clip, float& rise) const;
  std::uint64_t signature(const FrameView& frame, const SceneObject& o, bool focused,
                          double shown_at, ObjectRef self) const;
  void draw_focus_ring(const FrameView& frame);
  void track_changes(const FrameView& frame);
  std::size_t still_prefix(const FrameView& frame) const;
  // The painter of the object at `index` as the last tracking found it; null for none.
  const Painter* painter_at(std::size_t index) const;
  // The clocks of the painted object at `index` this frame.
  PaintClock clock(const FrameView& frame, std::size_t index) const;
  std::size_t covering_object(const Scene& scene) const;
  // Brings the layer up to date with the first `still` objects and copies it to the output.
  void draw_layer(const FrameView& frame, Color background, std::size_t still);
  // Draws the objects from `first` on, over the whole scene or (limited) over the area
  // limited; an object known to lie outside that area is passed over.
  enum class Pick { all, in_layer, over_layer };
  void draw_objects(const FrameView& frame, std::size_t first, std::size_t end,
                    const SDL_Rect* area, Pick pick = Pick::all);
  bool settled(const FrameView& frame, std::size_t i) const;
  static bool stays_out_of_layer(const SceneObject& o);
  // Frames that redraw only what changed keep in the layer any set of still objects, not only
  // the first ones: take_layer_over() starts that from a whole frame's layer, update_layer()
  // keeps it true to the frame.
  void take_layer_over();
  // Grows the areas to hold whole each picture of the picked objects that reaches into them.
  void whole_pictures(const FrameView& frame, Areas& areas, Pick pick) const;
  void update_layer(const FrameView& frame, Color background);
  // Where an object may draw, before it is drawn: its box and what its look reaches beyond.
  SDL_Rect reach_of(const FrameView& frame, const SceneObject& o, std::size_t index) const;
  // The backdrop in its own texture the layer's size, painted once; false when none can be had.
  bool kept_backdrop(Color background);
  bool partial_frame(const FrameView& frame, Color background);

  Canvas canvas_;
  const PainterRegistry& painters_;
  std::vector<char> visible_;
  std::vector<const Painter*> painter_;
  // What each object looked like, and since when; to find the still part of the scene.
  std::vector<std::uint64_t> looks_;
  std::vector<std::uint64_t> changed_at_;
  std::vector<double> changed_time_;
  // Whether a painted object is offered to a tap (with which picture), or is active, and since
  // when.
  struct Since {
    bool on = false;
    SpriteId face = no_sprite;
    double since = 0;
    void follow(bool now_on, SpriteId now_face, double time);
  };
  std::vector<Since> offered_, active_;
  std::vector<double> shown_at_;  // game time each object last came into view
  std::uint64_t frame_ = 0;
  std::uint64_t scene_serial_ = 0;
  bool tracked_ = false;        // track_changes() has seen the frame about to be drawn
  bool looks_changed_ = false;  // and found an object that looks different
  bool drawn_ = false;          // a frame has been drawn since invalidate()
  int drawn_w_ = 0, drawn_h_ = 0;
  AdOverlay drawn_ad_;
  bool drawn_unsaved_ = false;
  ObjectRef drawn_key_focus_;
  Viewport tracked_viewport_;
  bool layering_ = true;
  bool skip_covered_ = true;
  bool changes_only_ = false;
  // Per object: the pixels (from the scene's corner) it covered when last drawn, or where it
  // may draw now that it changed. What changed since the last frame drawn, and the objects
  // that did.
  std::vector<SDL_Rect> extent_;
  std::vector<Box> drawn_box_;      // and the box it was drawn in
  std::vector<SDL_Rect> estimate_;  // where a changed object was thought to draw
  Areas damage_;
  bool whole_frame_ = true;  // the next frame draws everything
  std::vector<std::uint32_t> changed_;
  Areas drawn_areas_;
  bool drew_whole_ = true;
  TexturePtr backdrop_;  // with changes_only_: the backdrop, painted once
  // With changes_only_, after a frame that drew only what changed: which objects the layer
  // holds and the pixels each covers there.
  bool layer_is_prefix_ = true;
  double layer_due_ = inf_time;
  static constexpr double inf_time = std::numeric_limits<double>::infinity();
  std::vector<char> in_layer_;
  std::vector<SDL_Rect> layer_extent_;
  std::vector<SDL_Rect> over_;  // scratch: where objects over the layer draw
  Color backdrop_base_;
  // One texture the size of the scene: the backdrop, and over it the first `layer_count_`
  // objects, which have kept still. Objects that settle are added on top; when one of them
  // changes, the layer is painted afresh from the backdrop.
  TexturePtr layer_;
  int layer_w_ = 0, layer_h_ = 0;
  bool layer_targetable_ = false;  // objects can be drawn into it
  bool layer_painted_ = false;     // it holds the backdrop in `layer_base_`
  Color layer_base_;
  std::size_t layer_count_ = 0;
};

}  // namespace dicedare
