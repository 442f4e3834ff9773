// Cards, banners, panels, buttons and input fields.

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/sdl/bidi.h"
#include "platform/sdl/looks.h"
#include "platform/utf8.h"

namespace dicedare {

// Half the shorter side is the limit: a "round" box of 200 by 60 with radius 40 gets 30. A
// "circle" that is not square becomes a pill, and other shapes get square corners.
float corner_radius(const SceneObject& o, const Box& b) {
  if (o.look.shape == "circle") return std::min(b.w, b.h) / 2;
  if (o.look.shape == "round") return std::min(o.look.radius, std::min(b.w, b.h) / 2);
  return 0;
}

// Runs from 0 to 1 but passes 1 on the way, peaking at about 1.07 some 61% into the time, so
// callers must cope with values above 1. At t = 0 the terms are 1 - 2.4 + 1.4 = 0, which is why c3
// has to be c1 + 1.
float card_enter_progress(double age) {
  const double t = std::clamp(age / card_enter_seconds, 0.0, 1.0);
  // An ease-out with a little overshoot, settling on 1.
  constexpr double c1 = 1.4, c3 = c1 + 1;
  return static_cast<float>(1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2));
}

namespace {

// Shine across the upper part of a face.
void gloss(Picture& p, const Box& b, float radius, std::uint8_t alpha) {
  // On a face of 200 by 100 the inset is 6, and the shine is 188 wide and 42 high. Taking the
  // inset off the radius keeps its corners parallel to the face's.
  const float in = std::max(2.0f, std::min(b.w, b.h) * 0.06f);
  p.fill({b.x + in, b.y + in * 0.7f, b.w - 2 * in, b.h * 0.42f}, std::max(0.0f, radius - in),
         with_alpha(palette::white, alpha));
}

}  // namespace

void draw_panel(Canvas& c, const SceneObject& o, const Box& b) {
  const Box l{0, 0, b.w, b.h};
  const float radius = corner_radius(o, b);
  Picture p;
  if (o.look.active) {
    // The panel of the player whose turn it is glows in the player's colour.
    const Color glow = with_alpha(o.look.stroke, 255);
    // mix() blends alpha too, so the opaque glow also makes a translucent panel a little more
    // solid: a fill alpha of 100 becomes 125.
    p.shadow(l, radius, 16, with_alpha(glow, 190))
        .fill(l, radius, mix(o.look.fill, glow, 0.16f))
        .ring(l, radius, 5, glow);
    c.draw(p, b.x, b.y);
    return;
  }
  // A shadow would show through a translucent panel and darken it, so only nearly opaque ones cast
  // one.
  if (o.look.fill.a > 200) p.shadow(l.moved(0, 8), radius, 18, with_alpha(palette::shadow, 110));
  p.fill(l, radius, o.look.fill).ring(l, radius, 3, o.look.stroke);
  c.draw(p, b.x, b.y);
}

void draw_shape(Canvas& c, const SceneObject& o, const Box& b) {
  const Box l{0, 0, b.w, b.h};
  const float radius = corner_radius(o, b);
  Picture p;
  p.fill(l, radius, o.look.fill).ring(l, radius, 2, o.look.stroke);
  c.draw(p, b.x, b.y);
}

void draw_card(Canvas& c, const SceneObject& o, const Box& b) {
  const Box l{0, 0, b.w, b.h};
  const float radius = corner_radius(o, b);
  const Color fill = o.look.fill.a > 0 ? o.look.fill : Color{255, 248, 232, 255};
  // The edge follows the fill when none is given: the default cream yields 204, 198, 186.
  const Color edge = o.look.stroke.a > 0 ? o.look.stroke : darken(fill, 0.2f);
  // A thin inner frame and a star in two corners, as on a playing card.
  const float in = std::clamp(std::min(b.w, b.h) * 0.04f, 6.0f, 14.0f);
  // A card of 200 by 300 gets an inner frame 8 in from the edge and stars of size 16 in boxes of
  // 20.8; `room` is also what the second star is set back by from the far corner.
  const float pip = std::clamp(std::min(b.w, b.h) * 0.08f, 12.0f, 30.0f), room = pip * 1.3f;
  const Color star = with_alpha(palette::accent, 200);
  Picture p;
  p.shadow(l.moved(0, 12), radius, 26, with_alpha(palette::shadow, 140))
      .fill(l, radius, fill)
      .ring(l, radius, 3, edge)
      .ring(l.inset(in, in), std::max(0.0f, radius - in), 2,
            with_alpha(mix(edge, palette::accent, 0.6f), 150))
      .glyph({in + 2, in + 2, room, room}, "\u2605", pip, false, star)
      .glyph({b.w - in - 2 - room, b.h - in - 2 - room, room, room}, "\u2605", pip, false, star);
  c.draw(p, b.x, b.y);
}

void draw_banner(Canvas& c, const SceneObject& o, const Box& b) {
  const Box l{0, 0, b.w, b.h};
  const float radius = corner_radius(o, b);
  const Color fill = o.look.fill.a > 0 ? o.look.fill : palette::accent;
  // Ribbon tails behind both ends, each with a notch.
  const float tail = std::min(b.h * 0.9f, b.w * 0.12f), drop = b.h * 0.22f;
  // The tails are as high as the banner but hang lower, and reach outside the box. At 400 by 60,
  // `tail` is 48 and `drop` 13.2, so the left tail runs from 24 to -28.8 with its notch at -9.6.
  const float top = drop, bottom = b.h + drop, mid = (top + bottom) / 2;
  const Color back = darken(fill, 0.32f);
  const float left_in = tail * 0.5f, left_out = -tail * 0.6f;
  const float right_in = b.w - tail * 0.5f, right_out = b.w + tail * 0.6f;
  Picture p;
  // Painted from back to front: the tails come first so that the shadow falls on them and the face
  // hides their inner ends.
  p.polygon({{left_in, top},
             {left_in, bottom},
             {left_out, bottom},
             {left_out + tail * 0.4f, mid},
             {left_out, top}},
            back)
      .polygon({{right_in, top},
                {right_in, bottom},
                {right_out, bottom},
                {right_out - tail * 0.4f, mid},
                {right_out, top}},
               back)
      .shadow(l.moved(0, 8), radius, 16, with_alpha(palette::shadow, 120))
      .fill(l, radius, fill);
  gloss(p, l, radius, 50);
  p.ring(l, radius, 3, o.look.stroke.a > 0 ? o.look.stroke : with_alpha(palette::white, 200));
  c.draw(p, b.x, b.y);
}

void draw_button_face(Canvas& c, const SceneObject& o, const Box& b, ButtonState s) {
  const Box l{0, 0, b.w, b.h};
  const float radius = corner_radius(o, b);
  Color fill = o.look.fill, stroke = o.look.stroke;
  // Darkening or lightening keeps alpha, so on a clear fill it would not be seen; the highlight
  // shows the state instead.
  if (fill.a == 0) {
    draw_button_highlight(c, b, radius, s);
  } else if (s.pressed) {
    fill = darken(fill, 0.14f);
  } else if (s.hovered) {
    fill = lighten(fill, 0.16f);
    stroke = with_alpha(palette::white, 200);
  }
  // Comes after the press and hover changes, so it greys whatever colours they left; an opaque
  // fill drops to alpha 153.
  if (s.refused) {
    fill = grey_out(fill);
    stroke = grey_out(stroke);
  }
  Picture p;
  if (fill.a > 0) {
    // A darker lip under the face, which a press pushes the face down onto.
    const float lip = s.pressed ? 1.0f : std::clamp(b.h * 0.08f, 3.0f, 7.0f);
    if (!s.refused)
      p.shadow({l.x + 4, l.y + lip + 5, l.w - 8, l.h}, radius, 5,
               with_alpha(palette::shadow, static_cast<std::uint8_t>(fill.a / 3)));
    // The lip is the same shape moved down and painted first, so that below an opaque face just
    // its lower edge shows. It reaches out of the box by up to 7 units.
    p.fill(l.moved(0, lip), radius, darken(fill, 0.32f)).fill(l, radius, fill);
    gloss(p, l, radius, s.refused ? 20 : 44);
  }
  p.ring(l, radius, 2.5f, stroke);
  c.draw(p, b.x, b.y);
}

void draw_button_highlight(Canvas& c, const Box& b, float radius, ButtonState s) {
  if (!s.pressed && !s.hovered) return;
  const Box l{0, 0, b.w, b.h};
  Picture p;
  if (s.pressed)
    p.fill(l, radius, with_alpha(palette::shadow, 70));
  else
    p.fill(l, radius, with_alpha(palette::white, 34))
        .ring(l, radius, 2, with_alpha(palette::white, 120));
  c.draw(p, b.x, b.y);
}

bool caret_shown(double time) {
  return std::fmod(time, 1.0) < 0.6;
}

// The first test keeps the cue off while `refused_at` still lies ahead of `time`; without it the
// negative difference would count as recent.
bool limit_cue_shown(const InputField& f, double time) {
  return time >= f.refused_at && time - f.refused_at < 0.9;
}

void draw_input_field(Canvas& c, const SceneObject& o, const Box& b, bool focused, double time) {
  const InputField& f = *o.input;
  const Box l{0, 0, b.w, b.h};
  const float radius = o.look.shape.empty() ? std::min(12.0f, b.h / 2) : corner_radius(o, b);
  const Color fill = o.look.fill.a > 0 ? o.look.fill : palette::white;
  // Typing that the length limit refused turns the ring and the count of characters left red.
  const Color refused{226, 58, 84, 255};
  const bool cue = limit_cue_shown(f, time);
  const Color ring = cue ? refused : palette::accent;
  Picture box;
  if (focused) box.shadow(l, radius, 8, with_alpha(ring, 120));
  box.fill(l, radius, fill);
  if (focused || cue) {
    box.ring(l, radius, 3, ring);
  } else {
    box.ring(l, radius, 2, o.look.stroke.a > 0 ? o.look.stroke : Color{200, 196, 214, 255});
  }
  c.draw(box, b.x, b.y);

  const float size = o.label ? o.label->font_size : std::clamp(b.h * 0.42f, 14.0f, 30.0f);
  const bool bold = o.label && o.label->bold;
  const Color ink = o.label ? o.label->color : palette::ink;
  const float pad = std::clamp(b.h * 0.3f, 8.0f, 16.0f);
  Box inner = b.inset(pad, 2);
  if (focused) {
    // While typing, the characters still free sit at the right end.
    const std::size_t used = std::min(f.max_chars, utf8_length(f.text));
    TextStyle count;
    count.size = size * 0.8f;
    count.bold = cue;
    count.align = Align::Right;
    count.wrap = false;
    const float w = c.text_width("000", count.size, true) + pad * 0.5f;
    inner.w -= w;
    c.text({inner.x + inner.w, b.y, w, b.h}, std::to_string(f.max_chars - used), count,
           cue ? refused : palette::placeholder);
  }
  c.clip(inner);
  if (f.text.empty() && f.composition.empty()) {
    TextStyle style;
    style.size = size;
    style.align = Align::Left;
    style.wrap = false;
    c.text(inner, f.placeholder, style, palette::placeholder);
  }
  // The composition being typed sits at the caret, underlined, until it is committed. A text
  // longer than the field scrolls to keep the caret in view while it is typed in; otherwise
  // the field shows its start.
  const std::size_t caret = std::min(f.caret, f.text.size());
  // Without a composition (as the caret blinks) the field's own text is shown as it is.
  std::string joined_before, joined;
  if (!f.composition.empty()) {
    joined_before = f.text.substr(0, caret) + f.composition;
    joined = joined_before + f.text.substr(caret);
  }
  const std::string_view before = f.composition.empty() ? std::string_view(f.text).substr(0, caret)
                                                        : std::string_view(joined_before);
  const std::string_view shown =
      f.composition.empty() ? std::string_view(f.text) : std::string_view(joined);
  const float caret_x = c.text_width(before, size, bold);
  const float scroll = focused ? std::max(0.0f, caret_x - (inner.w - 4)) : 0.0f;
  // Text that runs right to left starts at the right end, and its caret counts from there.
  const bool rtl = starts_right_to_left(shown);
  const float total = rtl ? c.text_width(shown, size, bold) : 0.0f;
  const float x0 = rtl ? inner.x + inner.w + scroll - total : inner.x - scroll;
  const float mid = inner.cy();
  auto at = [&](float offset) { return rtl ? x0 + total - offset : x0 + offset; };
  if (!shown.empty()) c.text_at(x0, mid, shown, size, bold, ink);
  const float line = c.line_height(shown, size, bold);
  if (!f.composition.empty()) {
    const float from = c.text_width(std::string_view(f.text).substr(0, caret), size, bold);
    c.rect({std::min(at(from), at(caret_x)), mid + line * 0.36f, caret_x - from,
            std::max(1.5f, size * 0.07f)},
           ink);
  }
  if (focused && caret_shown(time))
    c.rect({at(caret_x), mid - line * 0.4f, std::max(2.0f, size * 0.08f), line * 0.8f}, ink);
  c.reset_clip();
}

}  // namespace dicedare
