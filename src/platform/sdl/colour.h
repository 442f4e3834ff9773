#pragma once
// Colour arithmetic for the looks of the game.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/object.h"

namespace dicedare {

// t = 0 gives a, t = 1 gives b; alpha is mixed too.
inline Color mix(Color a, Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  auto m = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
  };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}
inline Color lighten(Color c, float t) {
  return mix(c, {255, 255, 255, c.a}, t);
}
inline Color darken(Color c, float t) {
  return mix(c, {0, 0, 0, c.a}, t);
}
inline Color with_alpha(Color c, std::uint8_t a) {
  return {c.r, c.g, c.b, a};
}
inline bool same(Color a, Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
inline float luma(Color c) {
  return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}
// The washed-out look of something that refuses taps.
inline Color grey_out(Color c) {
  const auto l = static_cast<std::uint8_t>(luma(c));
  return with_alpha(mix({l, l, l, c.a}, {150, 150, 160, c.a}, 0.4f),
                    static_cast<std::uint8_t>(c.a * 0.6f));
}

}  // namespace dicedare
