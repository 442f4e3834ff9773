#pragma once
// The canvas at the screen's own pixels. The page's window is sized in the canvas's pixels,
// which are its CSS size times the screen's pixel ratio (up to max_pixel_ratio): both renderers
// then draw the scene at the size it is seen, texts rasterised by FreeType at their real pixel
// size, and the browser shows the canvas as it is instead of stretching a smaller picture.

#include <SDL.h>

#include "platform/sdl/input.h"

namespace dicedare {

// The most canvas pixels per CSS pixel. A phone's screen has up to 3 or 4, and every pixel is
// drawn by the page's one thread: beyond this the frames of a walk no longer keep up on a phone's
// CPU (docs/performance.md).
inline constexpr double max_pixel_ratio = 2;

// The canvas's pixels for its CSS size now: sizes the window to them when they changed (the
// page was resized or turned, or zoomed, or moved to another screen), or when something else
// (SDL's own resize handling) sized it otherwise. Returns the window's points per CSS pixel.
float follow_page_pixels(SDL_Window* window);
// The canvas's CSS size: as follow_page_pixels last found it while the window keeps the size
// it gave it, looked up anew when SDL has sized the window itself (the page was resized).
void page_css_size(SDL_Window* window, int& w, int& h);
// Keeps how the scene lies on the canvas, for the page's functions that map the scene's boxes
// to CSS pixels and back (sceneToPage and pageToScene in web/module.js).
void show_page_space(const PointerSpace& space);

}  // namespace dicedare
