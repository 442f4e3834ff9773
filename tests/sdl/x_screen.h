#pragma once
// What the X server holds of an SDL window, kept apart from the tests' other headers (Xlib's
// macros clash with them).

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace dicedare::xtest {

// The window's picture on the X server, row by row as 0xRRGGBB; empty when it cannot be read.
std::vector<std::uint32_t> window_pixels(SDL_Window* window, int& w, int& h);
// Has the X server lose the window's picture (painted over) and tell it so with an Expose event.
void expose(SDL_Window* window);

}  // namespace dicedare::xtest
