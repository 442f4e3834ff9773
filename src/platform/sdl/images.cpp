/*
 * Looks a path up in the cache and, on a miss, decodes the PNG, uploads it as a texture and stores
 * the outcome.
 */
#include "platform/sdl/images.h"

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
  // A failed load is stored too, as a null texture, so later calls find it above and neither read
  // the file nor warn again.
  return textures_.emplace(path, std::move(texture)).first->second.get();
}

}  // namespace dicedare
