/*
 * Turns one scene object into canvas calls, in a fixed order: face, picture, raw texture, label,
 * then celebration on top. resolve_role does the string comparisons ahead of time, and draw_object
 * reads its result back through SceneChanges, so the changes must have been tracked for this scene
 * before anything is drawn. One box passes through the whole draw, shifted in turn by a press, a
 * card's entrance and the painter, so that all layers move together. The label helpers are shared
 * with the text measuring, which keeps measured and drawn sizes in step.
 */
#include "platform/sdl/object_drawer.h"

#include <algorithm>
#include <string>

#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/sdl/scene_changes.h"

namespace dicedare {

// The order of the tests decides: a registered painter beats everything, and an input field gets
// its face even with no shape. A button without a shape ends as Face::None, for which draw_object
// draws only a highlight. The painter pointer is borrowed from the registry, which must keep that
// painter while the role is in use.
ObjectRole resolve_role(const SceneObject& o, const PainterRegistry& painters) {
  ObjectRole r;
  const std::string& role = o.look.role;
  r.painter = painters.find(role);
  r.card = role == "card";
  r.overlay = role == "overlay";
  if (r.painter)
    r.face = Face::Painted;
  else if (o.input)
    r.face = Face::Input;
  else if (o.look.shape.empty())
    r.face = Face::None;
  else if (r.card)
    r.face = Face::Card;
  else if (role == "banner")
    r.face = Face::Banner;
  else if (o.button || role == "button")
    r.face = Face::Button;
  else if (role == "panel")
    r.face = Face::Panel;
  else
    r.face = Face::Shape;
  r.plain_rect = r.face == Face::Shape && o.look.shape == "rect";
  return r;
}

namespace {

Align align_of(const std::string& a) {
  if (a == "left") return Align::Left;
  if (a == "right") return Align::Right;
  return Align::Center;
}

Box label_box(const SceneObject& o, const Box& b, bool card) {
  // Side margins are 7% of the width but at least 24: a card 400 wide gets 28, one 300 wide gets
  // 24.
  if (card) return b.inset(std::max(24.0f, b.w * 0.07f), 18);
  if (o.look.shape.empty()) return b;
  // A radius larger than half the height counts as half. With radius 999 on a box 60 high, corner
  // is 30 and the side margin 18, clear of the rounded ends.
  const float corner = std::min(o.look.radius, b.h / 2);
  return b.inset(std::max(8.0f, corner * 0.6f), 4);
}

void draw_label(Canvas& c, const SceneObject& o, const Box& b, ButtonState state, bool card) {
  const Label& l = *o.label;
  if (l.text.empty()) return;
  TextStyle style;
  style.size = l.font_size;
  style.bold = l.bold;
  style.align = align_of(l.align);
  style.wrap = l.wrap;
  Color colour = l.color;
  if (state.refused) colour = grey_out(colour);
  // Light text on a coloured face gets a soft drop shadow to stand out.
  const bool on_face = !o.look.shape.empty() && !card;
  // Tested after greying, so a refused label is judged by the colour it is really drawn in. The
  // shadow fades with the text: alpha 255 gives 89.
  if (on_face && luma(colour) > 150)
    style.shadow = with_alpha(palette::shadow, static_cast<std::uint8_t>(colour.a * 0.35f));
  c.text(label_box(o, b, card), l.text, style, colour);
}

// An entering card opens from its middle and rises into place; what it holds comes with it.
// The box of the card (or of the card that holds `index`), and whether it is entering.
bool entering_card(const FrameView& frame, const SceneChanges& changes, std::size_t index,
                   Box& clip, float& rise) {
  const auto& objects = frame.scene->objects();
  std::size_t card = index;
  if (!changes.role(card).card) {
    card = objects[index].parent;
    // A parent index past the end means there is no parent. Only the direct parent is tried, so an
    // object nested deeper does not follow the card.
    if (card >= objects.size() || !changes.role(card).card) return false;
  }
  const double age = frame.time - changes.shown_at(card);
  if (age >= card_enter_seconds) return false;
  const float p = card_enter_progress(age);
  const Box b = box_of(objects[card]);
  const float w = b.w * std::min(1.0f, p);
  rise = (1 - p) * 28;
  // With p = 0.5 a card 200 wide shows its middle 100 units and sits 14 lower. The clip follows
  // the rise and leaves 20 units above and below the card. On a false return clip and rise stay
  // untouched.
  clip = {b.cx() - w / 2, b.y + rise - 20, w, b.h + 40};
  return true;
}

}  // namespace

Box text_box(const SceneObject& o, const Box& b) {
  return label_box(o, b, o.look.role == "card");
}

float drawn_text_size(Canvas& c, const SceneObject& o) {
  if (!o.label || o.label->text.empty()) return 0;
  const Label& l = *o.label;
  TextStyle style;
  style.size = l.font_size;
  style.bold = l.bold;
  style.align = align_of(l.align);
  style.wrap = l.wrap;
  // The style must match draw_label's in size, weight, alignment and wrapping, or the result
  // differs from what is drawn.
  return c.text_size(text_box(o, box_of(o)), l.text, style);
}

ButtonState button_state(const FrameView& frame, const SceneObject& o, ObjectRef self) {
  ButtonState s;
  if (!o.button) return s;
  s.refused = !o.button->interactable || o.button->dimmed;
  // A button that is dimmed yet interactable can be refused and pressed at once; one that is not
  // interactable is never pressed or hovered.
  if (o.button->interactable) {
    s.pressed = frame.held == self || o.button->pressed_until > frame.time;
    s.hovered = frame.hovered == self;
  }
  return s;
}

void draw_focus_ring(Canvas& canvas, const FrameView& frame) {
  const SceneObject* o = frame.scene->get(frame.key_focus);
  if (!o) return;
  // A white ring inside a dark one: whatever the colour behind it (a gold button, a white
  // card, the dark board), one of the two stands out from it by far; it reaches a little into
  // the control's own box.
  const Box b = box_of(*o).inset(-5, -5);
  // The radius grows by the same 5 units as the box, keeping the ring parallel to the control's
  // corners.
  const float radius = o->look.shape.empty() ? 12 : corner_radius(*o, box_of(*o)) + 5;
  Picture ring;
  ring.ring({0, 0, b.w, b.h}, radius, 7, palette::ink)
      .ring({2, 2, b.w - 4, b.h - 4}, radius - 2, 3.5f, palette::white);
  canvas.draw(ring, b.x, b.y);
}

void draw_object(Canvas& canvas, const PainterRegistry& painters, const FrameView& frame,
                 const SceneChanges& changes, std::size_t index, bool focused) {
  const SceneObject& o = frame.scene->objects()[index];
  const ObjectRole& role = changes.role(index);
  const Painter* painter = role.painter;
  ButtonState state = button_state(frame, o, frame.scene->ref(static_cast<std::uint32_t>(index)));
  if (painter && painter->refused(o)) state.refused = true;
  Box b = box_of(o);
  if (state.pressed) b = b.moved(0, std::max(2.0f, b.h * 0.04f));
  Box clip;
  float rise = 0;
  const bool entering = entering_card(frame, changes, index, clip, rise);
  if (entering) {
    // Returns before the clip is set, so there is none to reset.
    if (clip.w <= 0) return;
    canvas.clip(clip);
    b = b.moved(0, rise);
  }
  const PaintClock at = changes.clock(frame, index);
  // Must follow the press and the rise, since the painter places the object from the box already
  // moved.
  if (painter) b = painter->placed(o, b);
  switch (role.face) {
    case Face::Painted: painter->paint(canvas, o, b, at); break;
    case Face::Input: draw_input_field(canvas, o, b, focused, frame.time); break;
    case Face::Card: draw_card(canvas, o, b); break;
    case Face::Banner: draw_banner(canvas, o, b); break;
    case Face::Button: draw_button_face(canvas, o, b, state); break;
    case Face::Panel: draw_panel(canvas, o, b); break;
    case Face::Shape: draw_shape(canvas, o, b); break;
    case Face::None:
      if (o.button) draw_button_highlight(canvas, b, std::min(24.0f, b.h / 4), state);
      break;
  }

  if (o.image != no_sprite && frame.sprites) {
    Color tint{255, 255, 255, 255};
    if (state.pressed) tint = {205, 205, 215, 255};
    // Comes after the pressed tint so that refusal wins when both hold.
    if (state.refused) tint = refused_tint;
    const std::string& path = frame.sprites->path(o.image);
    if (!painter || !painter->paint_image(canvas, o, b, path, tint, at))
      canvas.image(b, path, tint);
  }
  if (o.raw_image && o.raw_image->texture && frame.raw_textures)
    canvas.texture(b, reinterpret_cast<SDL_Texture*>(o.raw_image->texture));
  if (o.label && role.face != Face::Input && !(painter && painter->paints_label()))
    draw_label(canvas, o, b, state, role.card);
  // Lifted before the celebration, which spreads over the scene and would otherwise be cut to the
  // card's opening.
  if (entering) canvas.reset_clip();
  if (const CelebrationPainter* celebration = painters.celebration();
      celebration && o.look.celebrate_since >= 0)
    celebration->paint(canvas, b, frame.time - o.look.celebrate_since, frame.scene->width(),
                       frame.scene->height());
}

}  // namespace dicedare
