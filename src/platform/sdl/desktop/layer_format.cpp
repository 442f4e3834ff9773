/*
 * Gives layers one fixed 32-bit ARGB pixel format, whatever the renderer.
 */
#include "platform/sdl/layer_format.h"

namespace dicedare {

Uint32 layer_pixel_format(SDL_Renderer*) {
  return SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace dicedare
