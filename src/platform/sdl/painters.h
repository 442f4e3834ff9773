#pragma once
// Looks a game registers for pieces of its own. The renderer draws the faces it knows itself
// (cards, banners, panels, buttons, input fields, plain shapes); an object whose role names a
// registered painter is drawn by that painter instead, and an object the game celebrates
// (`Look::celebrate_since`) gets the registered celebration drawn over it.
//
// A painted picture may change by itself: the renderer keeps two clocks for each painted object,
// since it was last offered to a tap and since it last became active, and asks its painter what
// they show and when they next change it. Painters are shared by every frame and keep no state.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/object.h"
#include "platform/sdl/canvas.h"

namespace dicedare {

// Where a painted object is in the motion it makes by itself, in seconds of game time.
struct PaintClock {
  double time = 0;  // now
  // Since the object was last offered to a tap (shown, taking taps, the first thing a tap at
  // its centre reaches, with the same picture), up to its painter's offer_seconds(); that many
  // while it is not offered.
  double offered = 0;
  // Since it last became active (`Look::active`), up to its painter's active_seconds(); that
  // many while it is not active.
  double active = 0;
};

// How a refused object's picture is tinted.
inline constexpr Color refused_tint{170, 170, 180, 140};

class Painter {
 public:
  // How long each clock runs; 0 leaves it unkept (and at 0).
  explicit Painter(double offer_seconds = 0, double active_seconds = 0)
      : offer_seconds_(offer_seconds), active_seconds_(active_seconds) {}
  virtual ~Painter() = default;
  double offer_seconds() const { return offer_seconds_; }
  double active_seconds() const { return active_seconds_; }
  // A number that changes whenever the picture changes by itself (a step of a glow, of a bob,
  // of a spin); 0 at rest. Objects whose number changes are kept out of the still layer.
  virtual std::uint64_t motion(const SceneObject&, const PaintClock&) const { return 0; }
  // The game time the picture next changes by itself: `clock.time` for the next frame while it
  // moves smoothly, infinity when it keeps still.
  virtual double next_change(const SceneObject&, const PaintClock&) const {
    return std::numeric_limits<double>::infinity();
  }
  // The box the object is drawn in, from its box in the scene (a hopping piece is lifted).
  virtual Box placed(const SceneObject&, const Box& box) const { return box; }
  // Whether the object looks refused (its picture dimmed) though no button says so.
  virtual bool refused(const SceneObject&) const { return false; }
  // Draws the face, under the object's picture and label.
  virtual void paint(Canvas& canvas, const SceneObject& o, const Box& box,
                     const PaintClock& clock) const = 0;
  // Draws the object's picture when the painter moves it; false leaves it to the renderer.
  virtual bool paint_image(Canvas&, const SceneObject&, const Box&, const std::string&, Color,
                           const PaintClock&) const {
    return false;
  }
  // Whether paint() draws the object's label too.
  virtual bool paints_label() const { return false; }
  // Whether the object takes a look later that costs more the first time it is drawn than
  // afterwards (a dice's tumble: pictures baked, and in the browser the code that turns a
  // picture compiled on its first call).
  virtual bool rehearses(const SceneObject&) const { return false; }
  // Draws that look as the frame that shows it would, out of sight; `image` is the object's
  // picture.
  virtual void rehearse(Canvas&, const SceneObject&, const Box&, const std::string& /*image*/,
                        const PaintClock&) const {}

 private:
  double offer_seconds_, active_seconds_;
};

// Drawn over a celebrated object and the scene around it, for seconds() from the moment.
class CelebrationPainter {
 public:
  virtual ~CelebrationPainter() = default;
  virtual double seconds() const = 0;
  // `age` seconds into the celebration, from the object's box `from`.
  virtual void paint(Canvas& canvas, const Box& from, double age, float scene_w,
                     float scene_h) const = 0;
};

class PainterRegistry {
 public:
  // The painter of objects of `role`; a later one for the same role replaces it.
  void add(std::string role, std::unique_ptr<Painter> painter);
  void set_celebration(std::unique_ptr<CelebrationPainter> celebration) {
    celebration_ = std::move(celebration);
  }
  // Null when no painter has that role.
  const Painter* find(std::string_view role) const;
  const CelebrationPainter* celebration() const { return celebration_.get(); }

 private:
  std::vector<std::pair<std::string, std::unique_ptr<Painter>>> painters_;
  std::unique_ptr<CelebrationPainter> celebration_;
};

}  // namespace dicedare
