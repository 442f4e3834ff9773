#pragma once
// What changed in the scene from one frame to the next. For each object: whether it is shown,
// what it looks like (a hash of everything that decides its picture) and since when, when it
// last came into view, the two clocks of a painted object, and its role as the drawing sees
// it, worked out when the scene loads and again whenever its look changes.
//
// From these come whether a frame needs drawing at all, which objects have kept still long
// enough to go into the still layer, and when the picture next changes by itself.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/object.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/frame_view.h"
#include "platform/sdl/object_drawer.h"
#include "platform/sdl/painters.h"

namespace dicedare {

class Scene;

class SceneChanges {
 public:
  // `painters` must outlive the tracking.
  explicit SceneChanges(const PainterRegistry& painters) : painters_(painters) {}

  // Frames an object must keep still before it goes into the layer, or seconds of game time.
  static constexpr std::uint64_t settle_frames = 30;
  static constexpr double settle_seconds = 0.5;

  // Follows the scene to the frame, drawn at the viewport `v`. True when it starts over (the
  // first frame, another scene, another number of objects or another viewport size): then
  // every object shown counts as changed.
  bool track(const FrameView& frame, const Viewport& v);
  // Whether an object looked different at the last track() than in the frame drawn last.
  bool looks_changed() const { return looks_changed_; }
  // With recording on, the objects whose look changed since the frame drawn last, in the
  // order found (one may come more than once); a track() that starts over forgets the earlier.
  void record_changes(bool on) { recording_ = on; }
  const std::vector<std::uint32_t>& changed() const { return changed_; }
  // A frame has been drawn from the last tracking.
  void frame_drawn();

  std::size_t size() const { return objects_.size(); }
  // The serial number of the scene tracked last.
  std::uint64_t scene_serial() const { return scene_serial_; }
  bool visible(std::size_t i) const { return objects_[i].visible; }
  const ObjectRole& role(std::size_t i) const { return objects_[i].role; }
  // The painter of the object at `index` as the last tracking found it; null for none.
  const Painter* painter(std::size_t i) const {
    return i < objects_.size() ? objects_[i].role.painter : nullptr;
  }
  // The game time the object last came into view (long ago for what a scene shows at first).
  double shown_at(std::size_t i) const { return objects_[i].shown_at; }
  double changed_time(std::size_t i) const { return objects_[i].changed_time; }
  // The clocks of the painted object at `index` this frame.
  PaintClock clock(const FrameView& frame, std::size_t i) const;
  // Where the object is in its motion (its own or its painter's), in steps fine enough for
  // smooth drawing; 0 at rest.
  std::uint64_t motion(const FrameView& frame, std::size_t i) const;
  // Whether the object has kept its look long enough to be kept in the layer.
  bool settled(const FrameView& frame, std::size_t i) const;
  // Objects that come and go over the board (big translucent overlays and cards, videos): kept
  // out of a layer of any still objects, so that their going leaves it as it is.
  bool stays_out_of_layer(const SceneObject& o, std::size_t i) const;
  // How many objects from the start of the tree have settled and may be kept in the layer.
  std::size_t still_prefix(const FrameView& frame, bool changes_only) const;
  // The last visible object that hides the whole scene under a plain opaque rectangle, as a
  // full-screen overlay does: nothing before it needs drawing, the backdrop included. The
  // number of objects when none does.
  std::size_t covering_object(const Scene& scene) const;
  // The game time at which the picture changes by itself (see SceneRenderer::next_change).
  double next_change(const FrameView& frame) const;

 private:
  // Whether a painted object is offered to a tap (with which picture), or is active, and since
  // when.
  struct Since {
    bool on = false;
    SpriteId face = no_sprite;
    double since = 0;
    void follow(bool now_on, SpriteId now_face, double time);
  };
  struct Tracked {
    ObjectRole role;
    bool visible = false;
    std::uint64_t look = 0;  // the hash of its look; 0 while hidden
    std::uint64_t changed_at = 0;
    double changed_time = 0;
    Since offered, active;
    double shown_at = -1e9;
  };
  std::uint64_t signature(const FrameView& frame, const SceneObject& o, std::size_t i, bool focused,
                          ObjectRef self) const;

  const PainterRegistry& painters_;
  std::vector<Tracked> objects_;
  std::vector<std::uint32_t> changed_;
  std::uint64_t frame_ = 0;  // frames drawn
  std::uint64_t scene_serial_ = 0;
  int viewport_w_ = 0, viewport_h_ = 0;
  bool looks_changed_ = false;
  bool recording_ = false;
};

}  // namespace dicedare
