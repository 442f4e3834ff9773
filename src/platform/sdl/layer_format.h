#pragma once
// The pixel format of the renderer's still layer: the one that copying the layer to the
// output converts least. Each port defines it: the desktop takes the renderer's usual format,
// the page the format of its software frame buffer.

#include <SDL.h>

namespace dicedare {

Uint32 layer_pixel_format(SDL_Renderer* renderer);

}  // namespace dicedare
