/*
 * Loads PNG files into textures kept by path, and makes software-scaled copies for the sizes they
 * are drawn at. at_size() starts with get(), so a path's own texture is loaded before its copies.
 * When a copy cannot be made, the original is returned, so at_size() gives null only where get()
 * does.
 */
#include "platform/sdl/images.h"

#include <algorithm>
#include <iostream>

#include "platform/sdl/png_io.h"

namespace dicedare {

SDL_Texture* ImageCache::get(const std::string& path) {
  auto it = textures_.find(path);
  if (it != textures_.end()) return it->second.get();
  const std::string file = assets_dir_ + "/" + path;
  TexturePtr texture;
  std::string error;
  if (SurfacePtr surface = read_png(file, error)) {
    texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (texture) {
      SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    } else {
      error = SDL_GetError();
    }
  }
  if (!texture)
    std::cerr << "dicedare: warning: cannot load the image " << file << ": " << error
              << "; it is not drawn\n";
  // A failed load is stored as a null texture too, so later calls neither read the file nor warn
  // again.
  return textures_.emplace(path, std::move(texture)).first->second.get();
}

SDL_Texture* ImageCache::at_size(const std::string& path, int w, int h) {
  SDL_Texture* original = get(path);
  int ow = 0, oh = 0;
  if (!original || w <= 0 || h <= 0 ||
      SDL_QueryTexture(original, nullptr, nullptr, &ow, &oh) != 0 || (ow == w && oh == h))
    return original;
  Scaled& s = scaled_[path];
  ++uses_;
  for (Sized& sized : s.sizes)
    if (sized.w == w && sized.h == h) {
      sized.last_used = uses_;
      return sized.texture.get();
    }
  // get() keeps only the texture, so the first copy reads the file again; further sizes reuse
  // these pixels.
  if (!s.pixels) {
    std::string error;
    s.pixels = read_png(assets_dir_ + "/" + path, error);
    // SDL_SoftStretchLinear needs both surfaces in one 32-bit format.
    if (s.pixels && s.pixels->format->format != SDL_PIXELFORMAT_ARGB8888)
      s.pixels.reset(SDL_ConvertSurfaceFormat(s.pixels.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!s.pixels) return original;
  }
  SurfacePtr copy(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!copy || SDL_SoftStretchLinear(s.pixels.get(), nullptr, copy.get(), nullptr) != 0)
    return original;
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, copy.get()));
  if (!texture) return original;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  // Makes room before adding: with last uses 3, 7, 5 and 9, the size used at 3 goes, and its
  // texture with it.
  if (s.sizes.size() >= kept_sizes)
    s.sizes.erase(
        std::min_element(s.sizes.begin(), s.sizes.end(),
                         [](const Sized& a, const Sized& b) { return a.last_used < b.last_used; }));
  s.sizes.push_back({w, h, std::move(texture), uses_});
  return s.sizes.back().texture.get();
}

}  // namespace dicedare
