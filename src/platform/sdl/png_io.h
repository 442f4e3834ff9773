#pragma once
// PNG files to and from SDL surfaces, on libpng's simplified API.

#include <SDL.h>

#include <string>

#include "platform/sdl/sdl_handles.h"

namespace dicedare {

// The image in a PNG file as a new surface of SDL_PIXELFORMAT_BGRA32 (bytes B, G, R, A in memory:
// SDL_PIXELFORMAT_ARGB8888 on little-endian machines), alpha not premultiplied. Null, with
// `error` saying why, when the file is missing, damaged or not a PNG.
SurfacePtr read_png(const std::string& path, std::string& error);

// Writes the surface as an 8-bit PNG, with its alpha channel if its format has one. False, with
// `error` saying why, when it could not; no partial file is left behind then.
bool write_png(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace dicedare
