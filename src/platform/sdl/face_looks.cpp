// Cards, banners, panels, buttons and input fields.

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/sdl/looks.h"

namespace dicedare {

namespace {

// Shine across the upper part of a face.
void gloss(Canvas& c, const Box& b, float radius, std::uint8_t alpha) {
  const float in = std::max(2.0f, std::min(b.w, b.h) * 0.06f);
  c.fill({b.x + in, b.y + in * 0.7f, b.w - 2 * in, b.h * 0.42f}, std::max(0.0f, radius - in),
         with_alpha(palette::white, alpha));
}

}  // namespace

void draw_panel(Canvas& c, const SceneObject& o, const Box& b) {
  const float radius = corner_radius(o, b);
  if (o.look.fill.a > 200) c.shadow(b.moved(0, 8), radius, 18, with_alpha(palette::shadow, 110));
  c.fill(b, radius, o.look.fill);
  if (o.look.stroke.a > 0) c.outline(b, radius, 3, o.look.stroke);
}

void draw_card(Canvas& c, const SceneObject& o, const Box& b) {
  const float radius = corner_radius(o, b);
  const Color fill = o.look.fill.a > 0 ? o.look.fill : Color{255, 248, 232, 255};
  c.shadow(b.moved(0, 12), radius, 26, with_alpha(palette::shadow, 140));
  c.fill(b, radius, fill);
  const Color edge = o.look.stroke.a > 0 ? o.look.stroke : darken(fill, 0.2f);
  c.outline(b, radius, 3, edge);
  // A thin inner frame and a star in two corners, as on a playing card.
  const float in = std::clamp(std::min(b.w, b.h) * 0.04f, 6.0f, 14.0f);
  c.outline(b.inset(in, in), std::max(0.0f, radius - in), 2,
            with_alpha(mix(edge, palette::accent, 0.6f), 150));
  TextStyle pip;
  pip.size = std::clamp(std::min(b.w, b.h) * 0.08f, 12.0f, 30.0f);
  pip.wrap = false;
  pip.fit = false;
  const float p = pip.size * 1.3f;
  const Color star = with_alpha(palette::accent, 200);
  c.text({b.x + in + 2, b.y + in + 2, p, p}, "\u2605", pip, star);
  c.text({b.x + b.w - in - 2 - p, b.y + b.h - in - 2 - p, p, p}, "\u2605", pip, star);
}

void draw_banner(Canvas& c, const SceneObject& o, const Box& b) {
  const float radius = corner_radius(o, b);
  const Color fill = o.look.fill.a > 0 ? o.look.fill : palette::accent;
  // Ribbon tails behind both ends, each with a notch.
  const float tail = std::min(b.h * 0.9f, b.w * 0.12f), drop = b.h * 0.22f;
  const float top = b.y + drop, bottom = b.y + b.h + drop, mid = (top + bottom) / 2;
  const Color back = darken(fill, 0.32f);
  const float left_in = b.x + tail * 0.5f, left_out = b.x - tail * 0.6f;
  c.polygon({{left_in, top}, {left_in, bottom}, {left_out, bottom}, {left_out + tail * 0.4f, mid},
             {left_out, top}},
            back);
  const float right_in = b.x + b.w - tail * 0.5f, right_out = b.x + b.w + tail * 0.6f;
  c.polygon({{right_in, top}, {right_in, bottom}, {right_out, bottom},
             {right_out - tail * 0.4f, mid}, {right_out, top}},
            back);
  c.shadow(b.moved(0, 8), radius, 16, with_alpha(palette::shadow, 120));
  c.fill(b, radius, fill);
  gloss(c, b, radius, 50);
  c.outline(b, radius, 3, o.look.stroke.a > 0 ? o.look.stroke : with_alpha(palette::white, 200));
}

void draw_button_face(Canvas& c, const SceneObject& o, const Box& b, ButtonState s) {
  const float radius = corner_radius(o, b);
  Color fill = o.look.fill, stroke = o.look.stroke;
  if (s.pressed) fill = darken(fill, 0.14f);
  if (s.refused) {
    fill = grey_out(fill);
    stroke = grey_out(stroke);
  }
  if (fill.a > 0) {
    // A darker lip under the face, which a press pushes the face down onto.
    const float lip = s.pressed ? 1.0f : std::clamp(b.h * 0.08f, 3.0f, 7.0f);
    if (!s.refused)
      c.shadow(b.moved(0, lip + 3), radius, 8, with_alpha(palette::shadow, fill.a / 3));
    c.fill(b.moved(0, lip), radius, darken(fill, 0.32f));
    c.fill(b, radius, fill);
    gloss(c, b, radius, s.refused ? 20 : 44);
  }
  if (stroke.a > 0) c.outline(b, radius, 2.5f, stroke);
}

void draw_input_field(Canvas& c, const SceneObject& o, const Box& b, bool focused, double time) {
  const InputField& f = *o.input;
  const float radius = o.look.shape.empty() ? std::min(12.0f, b.h / 2) : corner_radius(o, b);
  const Color fill = o.look.fill.a > 0 ? o.look.fill : palette::white;
  if (focused) c.shadow(b, radius, 8, with_alpha(palette::accent, 120));
  c.fill(b, radius, fill);
  if (focused) {
    c.outline(b, radius, 3, palette::accent);
  } else {
    c.outline(b, radius, 2, o.look.stroke.a > 0 ? o.look.stroke : Color{200, 196, 214, 255});
  }

  const float size = o.label ? o.label->font_size : std::clamp(b.h * 0.42f, 14.0f, 30.0f);
  const bool bold = o.label && o.label->bold;
  const Color ink = o.label ? o.label->color : palette::ink;
  const float pad = std::clamp(b.h * 0.3f, 8.0f, 16.0f);
  const Box inner = b.inset(pad, 2);
  c.clip(inner);
  if (f.text.empty() && f.composition.empty()) {
    TextStyle style;
    style.size = size;
    style.align = Align::Left;
    style.wrap = false;
    c.text(inner, f.placeholder, style, palette::placeholder);
  }
  // The composition being typed sits at the caret, underlined, until it is committed.
  const std::size_t caret = std::min(f.caret, f.text.size());
  const std::string before = f.text.substr(0, caret) + f.composition;
  const std::string shown = before + f.text.substr(caret);
  const float caret_x = c.text_width(before, size, bold);
  const float scroll = std::max(0.0f, caret_x - (inner.w - 4));
  const float x0 = inner.x - scroll, mid = inner.cy();
  if (!shown.empty()) c.text_at(x0, mid, shown, size, bold, ink);
  const float line = c.line_height(shown, size, bold);
  if (!f.composition.empty()) {
    const float from = c.text_width(f.text.substr(0, caret), size, bold);
    c.fill({x0 + from, mid + line * 0.36f, caret_x - from, std::max(1.5f, size * 0.07f)}, 0, ink);
  }
  if (focused && std::fmod(time, 1.0) < 0.6)
    c.fill({x0 + caret_x, mid - line * 0.4f, std::max(2.0f, size * 0.08f), line * 0.8f}, 0, ink);
  c.reset_clip();
}

}  // namespace dicedare
