#include "platform/web/canvas_present.h"

#include <emscripten.h>

#include <cstdint>

namespace dicedare {

namespace {
// clang-format off
// The canvas shows the frame buffer's own bytes (R, G, B and a fourth byte made opaque), read
// straight from the program's memory: nothing is copied on the way but what the browser takes.
EM_JS(bool, put_on_canvas, (const void* pixels, int w, int h, int x, int y, int aw, int ah), {
  var canvas = Module["canvas"];
  if (!canvas || canvas.width !== w || canvas.height !== h) return false;
  var kept = Module["presented"];
  if (!kept || kept.buffer !== HEAPU8.buffer || kept.pixels !== pixels || kept.w !== w ||
      kept.h !== h) {
    var ctx = canvas.getContext("2d");
    if (!ctx) return false;
    kept = Module["presented"] = {
      buffer: HEAPU8.buffer, pixels: pixels, w: w, h: h, ctx: ctx,
      image: new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4), w, h) };
  }
  kept.ctx.putImageData(kept.image, 0, 0, x, y, aw, ah);
  return true;
});
// clang-format on
}  // namespace

bool present_area(SDL_Renderer* renderer, const SDL_Rect& area) {
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface || surface->pitch != surface->w * 4 || surface->format->BytesPerPixel != 4 ||
      SDL_RenderFlush(renderer) != 0)
    return false;
  const Uint32 alpha = ~(surface->format->Rmask | surface->format->Gmask | surface->format->Bmask);
  SDL_Rect whole{0, 0, surface->w, surface->h}, part{};
  if (!SDL_IntersectRect(&area, &whole, &part)) return true;  // nothing to show
  // The fourth byte is unused by the frame buffer: the canvas takes it as opacity.
  auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
  for (int row = part.y; row < part.y + part.h; ++row) {
    std::uint32_t* p = pixels + static_cast<std::ptrdiff_t>(row) * surface->w + part.x;
    for (std::uint32_t* end = p + part.w; p < end; ++p) *p |= alpha;
  }
  return put_on_canvas(surface->pixels, surface->w, surface->h, part.x, part.y, part.w, part.h);
}

}  // namespace dicedare
