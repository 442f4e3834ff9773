#pragma once
// Presenting the software renderer's frame buffer on the page's canvas, a whole frame or only
// the part of it a frame redrew: SDL's own present copies and converts the whole buffer in
// script every frame.

#include <SDL.h>

namespace dicedare {

// Puts `area` (output pixels) of the window's frame buffer on the canvas, once the renderer's
// queued drawing is done. False when the buffer and the canvas differ in size (the page is
// being resized): the caller presents the whole frame SDL's way.
bool present_area(SDL_Renderer* renderer, const SDL_Rect& area);

}  // namespace dicedare
