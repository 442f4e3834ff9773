#pragma once
// A few rectangles of the output, for a frame that draws only parts of it. Rectangles that
// overlap well are merged; with no room left a new one is merged with the one it grows least.

#include <SDL.h>

#include <array>
#include <cstddef>

namespace dicedare {

struct DrawAreas {
  static constexpr std::size_t max_areas = 6;
  std::array<SDL_Rect, max_areas> rects{};
  std::size_t count = 0;
  // Adds an area, merged with those it overlaps (or, with no room left, with the one it grows
  // least). An empty one is left out.
  void add(SDL_Rect r);
  // Whether one of the areas holds the whole of `r`; an empty `r` is always held.
  bool holds(const SDL_Rect& r) const;
  const SDL_Rect* begin() const { return rects.data(); }
  const SDL_Rect* end() const { return rects.data() + count; }
};

}  // namespace dicedare
