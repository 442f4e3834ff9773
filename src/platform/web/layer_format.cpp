#include "platform/sdl/layer_format.h"

#include <string_view>

namespace dicedare {

Uint32 layer_pixel_format(SDL_Renderer* renderer) {
  // The page's software frame buffer has a format of its own: a layer in that format is copied
  // to it row by row each frame instead of converted pixel by pixel.
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  SDL_RendererInfo info{};
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  if (window && SDL_GetRendererInfo(renderer, &info) == 0 &&
      std::string_view(info.name) == "software")
    if (const SDL_Surface* own = SDL_GetWindowSurface(window)) format = own->format->format;
  return format;
}

}  // namespace dicedare
