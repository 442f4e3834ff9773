#include "platform/sdl/draw_areas.h"

#include <cstdint>

namespace dicedare {

void DrawAreas::add(SDL_Rect r) {
  if (r.w <= 0 || r.h <= 0) return;
  const auto area = [](const SDL_Rect& a) { return std::int64_t(a.w) * a.h; };
  // Merged with each area that it and the merge fill well; areas may overlap (each is drawn
  // afresh from the backdrop up, so drawing the overlap twice gives the same picture).
  for (std::size_t i = 0; i < count;) {
    SDL_Rect u;
    SDL_UnionRect(&rects[i], &r, &u);
    if (4 * area(u) <= 5 * (area(rects[i]) + area(r))) {
      r = u;
      rects[i] = rects[--count];
      i = 0;
    } else {
      ++i;
    }
  }
  if (count < max_areas) {
    rects[count++] = r;
    return;
  }
  std::size_t best = 0;
  std::int64_t least = INT64_MAX;
  for (std::size_t i = 0; i < count; ++i) {
    SDL_Rect u;
    SDL_UnionRect(&rects[i], &r, &u);
    if (area(u) - area(rects[i]) < least) {
      least = area(u) - area(rects[i]);
      best = i;
    }
  }
  SDL_UnionRect(&rects[best], &r, &r);
  rects[best] = rects[--count];
  add(r);  // the grown area may overlap others now
}

bool DrawAreas::holds(const SDL_Rect& r) const {
  if (r.w <= 0 || r.h <= 0) return true;
  for (const SDL_Rect& a : *this)
    if (r.x >= a.x && r.y >= a.y && r.x + r.w <= a.x + a.w && r.y + r.h <= a.y + a.h) return true;
  return false;
}

}  // namespace dicedare
