// The pieces of the board: squares marked by their card kind, the players' tokens, the dice,
// and the painters that draw them for the renderer.

#include "looks/board_looks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>

#include "generated/game_tables.h"
#include "platform/sdl/looks.h"

namespace dicedare {

const SquareLook* square_look(std::string_view kind) {
  // The colours and signs of data/game_tables.json, which the scenes are made from too.
  static const auto looks = [] {
    std::array<SquareLook, tables::square_looks.size()> out{};
    for (std::size_t at = 0; at < out.size(); ++at) {
      const tables::SquareLookRow& row = tables::square_looks[at];
      const SquareLook::Flag flag = row.flag == tables::SquareFlag::Start    ? SquareLook::Start
                                    : row.flag == tables::SquareFlag::Finish ? SquareLook::Finish
                                                                             : SquareLook::None;
      out[at] = {{row.fill[0], row.fill[1], row.fill[2], 255}, row.sign, flag};
    }
    return out;
  }();
  for (std::size_t at = 0; at < looks.size(); ++at)
    if (tables::square_looks[at].kind == kind) return &looks[at];
  return nullptr;
}

namespace {

// A little flag on a pole, the cloth a pennant (start) or checkered (finish).
void flag(Picture& p, const Box& b, bool checkered, Color ink) {
  const float s = std::min(b.w, b.h);
  const float pole_x = b.cx() - 0.24f * s, top = b.cy() - 0.30f * s;
  p.fill({pole_x, top, 0.07f * s, 0.62f * s}, 0.03f * s, ink);
  const Box cloth{pole_x + 0.07f * s, top, 0.42f * s, 0.30f * s};
  if (!checkered) {
    p.polygon({{cloth.x, cloth.y},
               {cloth.x + cloth.w, cloth.y + cloth.h * 0.5f},
               {cloth.x, cloth.y + cloth.h}},
              ink);
    return;
  }
  p.fill(cloth, 0, palette::white);
  const int cols = 4, rows = 3;
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < cols; ++col)
      if ((row + col) % 2 == 0)
        p.fill({cloth.x + cloth.w * col / cols, cloth.y + cloth.h * row / rows, cloth.w / cols,
                cloth.h / rows},
               0, palette::ink);
}

void draw_square(Canvas& c, const SceneObject& o, const Box& b) {
  const SquareLook* look = square_look(o.look.kind);
  const Color fill = look ? look->fill : o.look.fill;
  const Box l{0, 0, b.w, b.h};
  const float s = std::min(b.w, b.h);
  const float radius = o.look.shape.empty() ? s * 0.22f : corner_radius(o, b);
  const float lip = std::max(2.0f, s * 0.06f);
  Picture p;
  p.shadow(l.moved(0, lip), radius, std::max(2.0f, s * 0.08f), with_alpha(palette::shadow, 90))
      .fill(l.moved(0, lip), radius, darken(fill, 0.3f))
      .fill(l, radius, fill)
      .fill({s * 0.08f, s * 0.06f, b.w - s * 0.16f, b.h * 0.42f},
            std::max(0.0f, radius - s * 0.06f), with_alpha(palette::white, 46))
      .ring(l, radius, std::max(1.5f, s * 0.045f), with_alpha(palette::white, 225));
  const Color mark = luma(fill) > 170 ? palette::ink : palette::white;
  if (look && look->flag != SquareLook::None) {
    flag(p, l, look->flag == SquareLook::Finish, mark);
  } else if (look && !look->glyph.empty()) {
    if (mark.r > 128)
      p.glyph(l.moved(0, s * 0.035f), std::string(look->glyph), s * 0.56f, true,
              with_alpha(palette::shadow, 80));
    p.glyph(l, std::string(look->glyph), s * 0.56f, true, mark);
  }
  c.draw(p, b.x, b.y);
  // A label of the square (its number, say) sits small in the lower corner.
  if (o.label && !o.label->text.empty()) {
    TextStyle small;
    small.size = std::min(o.label->font_size, s * 0.26f);
    small.bold = true;
    small.align = Align::Right;
    small.wrap = false;
    c.text({b.x, b.y + b.h * 0.62f, b.w - s * 0.1f, b.h * 0.34f}, o.label->text, small,
           with_alpha(mark, 220));
  }
}

void draw_token(Canvas& c, const SceneObject& o, const Box& b) {
  const float d = std::min(b.w, b.h), r = d / 2;
  const Box disc{b.w / 2 - r, b.h / 2 - r, d, d};
  const Color fill = o.look.fill.a > 0 ? o.look.fill : Color{239, 68, 68, 255};
  const float rim = std::max(2.0f, r * 0.16f);
  const Box inner = disc.inset(rim, rim);
  // A glossy disc in a white rim: darker at its foot, a soft highlight and a spark up left.
  const float hl = r * 0.36f, spot = r * 0.16f;
  Picture p;
  p.shadow(disc.moved(0, r * 0.18f), r, r * 0.28f, with_alpha(palette::shadow, 120))
      .fill(disc, r, palette::white)
      .fill(inner, r, darken(fill, 0.22f))
      .fill(inner.inset(r * 0.05f, r * 0.05f).moved(0, -r * 0.04f), r, fill)
      .fill({disc.cx() - r * 0.42f - hl / 2, disc.cy() - r * 0.42f - hl / 2, hl * 1.4f, hl}, hl,
            with_alpha(palette::white, 95))
      .fill({disc.cx() - r * 0.38f - spot / 2, disc.cy() - r * 0.38f - spot / 2, spot, spot}, spot,
            with_alpha(palette::white, 200))
      .ring(disc, r, std::max(1.0f, r * 0.06f), o.look.stroke);
  c.draw(p, b.x, b.y);
}

}  // namespace

int dice_glow_step(double time) {
  return static_cast<int>(std::lround(4 + 4 * std::sin(time * 3.0)));
}

double tumble_seconds(float amplitude) {
  return dice_tumble_seconds * std::clamp(static_cast<double>(amplitude), 0.25, 1.0);
}

float tumble_progress(double age) {
  const double t = std::clamp(age / dice_tumble_seconds, 0.0, 1.0);
  return static_cast<float>(1 - std::pow(1 - t, 3));
}

int turn_marker_bob(double time) {
  return static_cast<int>(std::lround(3 * std::sin(time * 6.0)));
}

namespace {

// `glowing`: offered to a tap.
void draw_dice_base(Canvas& c, const SceneObject& o, const Box& b, double time, bool glowing) {
  const Box l{0, 0, b.w, b.h};
  const float s = std::min(b.w, b.h);
  const float radius = o.look.shape.empty() ? s * 0.2f : corner_radius(o, b);
  Picture p;
  // A slow glow invites the tap that rolls it; a few steps of it are enough to look smooth.
  if (glowing) {
    const int step = dice_glow_step(time);
    p.shadow(l.inset(-s * 0.04f, -s * 0.04f), radius, s * 0.14f,
             with_alpha(palette::accent, static_cast<std::uint8_t>(70 + 15 * step)));
  }
  p.shadow(l.moved(0, s * 0.07f), radius, s * 0.08f, with_alpha(palette::shadow, 130));
  if (o.image == no_sprite) {
    p.fill(l, radius, o.look.fill.a > 0 ? o.look.fill : palette::white);
    p.ring(l, radius, 2, o.look.stroke);
  }
  c.draw(p, b.x, b.y);
}

void draw_turn_marker(Canvas& c, const SceneObject& o, const Box& b, double time) {
  const Color colour = o.look.fill.a > 0 ? o.look.fill : palette::accent;
  const float d = std::min(b.w, b.h), r = d / 2;
  // The halo keeps still (its picture is baked once); only the marker above it bobs.
  const float halo = r * 0.55f;
  Picture ring;
  ring.shadow({0, 0, d + 2 * halo, d + 2 * halo}, r + halo, halo * 0.8f, with_alpha(colour, 150))
      .ring({halo * 0.5f, halo * 0.5f, d + halo, d + halo}, r + halo * 0.5f,
            std::max(2.0f, r * 0.16f), palette::white);
  c.draw(ring, b.x - halo, b.y - halo);
  const float w = r * 1.5f, h = r * 1.1f;
  const auto bob = static_cast<float>(turn_marker_bob(time));
  Picture arrow;
  arrow.polygon({{0, 0}, {w, 0}, {w / 2, h}}, palette::white)
      .polygon({{w * 0.2f, h * 0.12f}, {w * 0.8f, h * 0.12f}, {w / 2, h * 0.75f}}, colour);
  c.draw(arrow, b.cx() - w / 2, b.y - h - r * 0.55f + bob);
}

void draw_confetti(Canvas& c, const Box& from, double age, float scene_w, float scene_h) {
  if (age < 0 || age > celebration_seconds) return;
  static constexpr Color colours[] = {{255, 92, 122, 255}, {255, 215, 106, 255},
                                      {61, 224, 224, 255}, {166, 226, 46, 255},
                                      {168, 85, 247, 255}, {255, 255, 255, 255}};
  constexpr int pieces = 90;
  const float t = static_cast<float>(age);
  const float fade = std::clamp((static_cast<float>(celebration_seconds) - t) / 0.6f, 0.0f, 1.0f);
  for (int i = 0; i < pieces; ++i) {
    // A fixed scatter per piece: where it flies to, how fast it spins, its colour.
    const auto hash = static_cast<std::uint32_t>(i) * 2654435761u;
    const float u = static_cast<float>(hash & 0xffff) / 65535.0f;
    const float v = static_cast<float>((hash >> 16) & 0xffff) / 65535.0f;
    const float angle = -1.5708f + (u - 0.5f) * 2.6f;
    const float speed = 380 + 420 * v;
    const float x = from.cx() + std::cos(angle) * speed * t * 0.9f + std::sin(t * 3 + i) * 12;
    const float y = from.cy() + std::sin(angle) * speed * t + 520 * t * t;
    if (x < -20 || x > scene_w + 20 || y > scene_h + 20) continue;
    const float spin = std::fabs(std::cos(t * (4 + 6 * v) + i));
    const float w = 7 + 5 * u, h = std::max(2.0f, (10 + 4 * v) * spin);
    Color col = colours[i % std::size(colours)];
    col.a = static_cast<std::uint8_t>(255 * fade);
    c.rect({x - w / 2, y - h / 2, w, h}, col);
  }
}

// Steps of a motion fine enough for smooth drawing.
std::uint64_t motion_steps(double seconds) {
  return static_cast<std::uint64_t>(seconds * 240) + 1;
}

bool tumbling(const SceneObject& o, double time) {
  return o.look.pose.since >= 0 && time - o.look.pose.since < tumble_seconds(o.look.pose.amplitude);
}

// How far into the full tumble a dice is, its own tumble being shortened to its amplitude.
double tumble_age(const SceneObject& o, double time) {
  return (time - o.look.pose.since) * dice_tumble_seconds / tumble_seconds(o.look.pose.amplitude);
}

// The dice's picture `age` seconds into its tumble: two eased turns, and a little lift at the
// height of the throw.
void draw_tumble(Canvas& c, const Box& b, const std::string& path, Color tint, double age,
                 float amplitude = 1) {
  const float p = tumble_progress(age);
  const float grow = 0.14f * amplitude * std::sin(p * 3.14159265f);
  c.image_turned(b.inset(-b.w * grow / 2, -b.h * grow / 2), path, tint, 720.0 * amplitude * p);
}

class SquarePainter final : public Painter {
 public:
  void paint(Canvas& c, const SceneObject& o, const Box& b, const PaintClock&) const override {
    draw_square(c, o, b);
  }
  bool paints_label() const override { return true; }  // small, in its lower corner
};

// A token is lifted while it hops; the token whose turn it is has the marker over it.
class TokenPainter final : public Painter {
 public:
  TokenPainter() : Painter(0, turn_marker_seconds) {}
  std::uint64_t motion(const SceneObject& o, const PaintClock& clock) const override {
    return o.look.active ? static_cast<std::uint64_t>(turn_marker_bob(clock.active) + 8) << 24 : 0;
  }
  double next_change(const SceneObject& o, const PaintClock& clock) const override {
    return o.look.active && clock.active < turn_marker_seconds
               ? clock.time
               : std::numeric_limits<double>::infinity();
  }
  Box placed(const SceneObject& o, const Box& b) const override {
    return b.moved(0, -o.look.pose.level * std::min(b.w, b.h) * 0.5f);
  }
  void paint(Canvas& c, const SceneObject& o, const Box& b,
             const PaintClock& clock) const override {
    if (o.look.active) draw_turn_marker(c, o, b, clock.active);
    draw_token(c, o, b);
  }
};

// The dice glows while it is offered to a tap and tumbles when it rolls; a dice that takes no
// tap now looks it: dimmed, with no glow.
class DicePainter final : public Painter {
 public:
  DicePainter() : Painter(dice_glow_seconds, 0) {}
  std::uint64_t motion(const SceneObject& o, const PaintClock& clock) const override {
    std::uint64_t step = 0;
    if (tumbling(o, clock.time)) step ^= motion_steps(tumble_age(o, clock.time));
    if (o.touchable) step ^= static_cast<std::uint64_t>(dice_glow_step(clock.offered) + 1) << 48;
    return step;
  }
  double next_change(const SceneObject& o, const PaintClock& clock) const override {
    if (tumbling(o, clock.time)) return clock.time;
    if (o.touchable && clock.offered < dice_glow_seconds) {
      // The glow's next step, found in steps finer than a display frame.
      const double since = clock.time - clock.offered;
      const int now = dice_glow_step(clock.offered);
      for (double t = clock.time + 1.0 / 240; t < clock.time + 2.5; t += 1.0 / 240)
        if (dice_glow_step(std::min(t - since, dice_glow_seconds)) != now) return t;
    }
    return std::numeric_limits<double>::infinity();
  }
  bool refused(const SceneObject& o) const override { return !o.touchable; }
  void paint(Canvas& c, const SceneObject& o, const Box& b,
             const PaintClock& clock) const override {
    draw_dice_base(c, o, b, clock.offered, o.touchable);
  }
  bool paint_image(Canvas& c, const SceneObject& o, const Box& b, const std::string& path,
                   Color tint, const PaintClock& clock) const override {
    if (!tumbling(o, clock.time)) return false;
    draw_tumble(c, b, path, tint, tumble_age(o, clock.time), o.look.pose.amplitude);
    return true;
  }
  // A roll, which takes no tap while it tumbles: a few moments of it, at angles that are no
  // multiple of a right angle (those are turned another way).
  bool rehearses(const SceneObject& o) const override { return o.image != no_sprite; }
  void rehearse(Canvas& c, const SceneObject& o, const Box& b, const std::string& image,
                const PaintClock& clock) const override {
    draw_dice_base(c, o, b, clock.offered, false);
    for (double share : {0.1, 0.4, 0.7})
      draw_tumble(c, b, image, refused_tint, share * dice_tumble_seconds);
  }
};

class ConfettiPainter final : public CelebrationPainter {
 public:
  double seconds() const override { return celebration_seconds; }
  void paint(Canvas& c, const Box& from, double age, float scene_w, float scene_h) const override {
    draw_confetti(c, from, age, scene_w, scene_h);
  }
};

}  // namespace

void add_board_painters(PainterRegistry& r) {
  r.add("square", std::make_unique<SquarePainter>());
  r.add("token", std::make_unique<TokenPainter>());
  r.add("dice", std::make_unique<DicePainter>());
  r.set_celebration(std::make_unique<ConfettiPainter>());
}

const PainterRegistry& board_painters() {
  static const PainterRegistry painters = [] {
    PainterRegistry r;
    add_board_painters(r);
    return r;
  }();
  return painters;
}

}  // namespace dicedare
