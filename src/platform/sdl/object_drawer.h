#pragma once
// Drawing one scene object as a frame shows it: its face by its role (or by the painter the
// game registered for its role), its picture, its label, a card opening as it enters and a
// celebration over it; and the keyboard's focus ring.
//
// What an object's role and parts mean for drawing is worked out once, into an ObjectRole, when
// its scene loads and again when its look changes (SceneChanges does), so that drawing and
// tracking compare no role names frame after frame.

#include <cstddef>
#include <cstdint>

#include "platform/object.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/frame_view.h"
#include "platform/sdl/looks.h"
#include "platform/sdl/painters.h"

namespace dicedare {

class SceneChanges;

// Which face an object is drawn with: its role's painter when the game registered one, else
// from its role and its parts.
enum class Face : std::uint8_t { None, Painted, Input, Card, Banner, Button, Panel, Shape };

struct ObjectRole {
  const Painter* painter = nullptr;  // null when the game registered none for the role
  Face face = Face::None;
  bool card = false;        // role "card", whatever its face: it opens as it enters
  bool overlay = false;     // role "overlay": a big translucent layer over the board
  bool plain_rect = false;  // a plain "rect" shape, which hides what lies beneath when opaque
  bool operator==(const ObjectRole&) const = default;
};
ObjectRole resolve_role(const SceneObject& o, const PainterRegistry& painters);

// The object's box in the scene, in logical units.
inline Box box_of(const SceneObject& o) {
  return {o.position.x - o.width / 2, o.position.y - o.height / 2, o.width, o.height};
}

// How a button looks this frame: pressed while held or just after it acted, lit under the
// mouse, greyed while it refuses taps or would refuse what they ask.
ButtonState button_state(const FrameView& frame, const SceneObject& o, ObjectRef self);

// Draws the object at `index` of the frame's scene; `changes` knows its role, its painter's
// clocks and when it came into view.
void draw_object(Canvas& canvas, const PainterRegistry& painters, const FrameView& frame,
                 const SceneChanges& changes, std::size_t index, bool focused);

// The size, in logical units, that the object's label is drawn at once shrunk to fit its box;
// 0 without a label or text.
float drawn_text_size(Canvas& canvas, const SceneObject& o);

// The ring around the control in the keyboard's focus, if any.
void draw_focus_ring(Canvas& canvas, const FrameView& frame);

}  // namespace dicedare
