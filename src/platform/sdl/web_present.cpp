#include "platform/sdl/web_present.h"

#include <emscripten.h>

namespace dicedare {

namespace {
// clang-format off
// The frame buffer's pixels are R, G, B and an unused byte: the canvas wants that byte opaque.
EM_JS(bool, put_on_canvas, (const void* pixels, int pitch, int w, int h, int x, int y, int aw,
                            int ah), {
  var canvas = Module["canvas"];
  if (!canvas || canvas.width !== w || canvas.height !== h) return false;
  var kept = Module["presented"];
  if (!kept || kept.w !== w || kept.h !== h) {
    var ctx = canvas.getContext("2d");
    if (!ctx) return false;
    var image = ctx.createImageData(w, h);
    kept = Module["presented"] = { w: w, h: h, ctx: ctx, image: image,
                                   words: new Uint32Array(image.data.buffer) };
    // What SDL last put there is the rest of the picture.
    x = 0; y = 0; aw = w; ah = h;
  }
  var words = kept.words;
  var from = pixels >> 2, stride = pitch >> 2;
  for (var row = y; row < y + ah; ++row) {
    var at = row * w + x, src = from + row * stride + x;
    words.set(HEAPU32.subarray(src, src + aw), at);
    for (var i = at, end = at + aw; i < end; ++i) words[i] |= 0xff000000;
  }
  kept.ctx.putImageData(kept.image, 0, 0, x, y, aw, ah);
  return true;
});
// clang-format on
}  // namespace

bool present_area(SDL_Renderer* renderer, const SDL_Rect& area) {
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface || SDL_RenderFlush(renderer) != 0) return false;
  SDL_Rect whole{0, 0, surface->w, surface->h}, part{};
  if (!SDL_IntersectRect(&area, &whole, &part)) return true;  // nothing to show
  return put_on_canvas(surface->pixels, surface->pitch, surface->w, surface->h, part.x, part.y,
                       part.w, part.h);
}

}  // namespace dicedare
