#include "platform/sdl/images.h"

#include <SDL_image.h>

#include <iostream>

namespace dicedare {

SDL_Texture* ImageCache::get(const std::string& path) {
  auto it = textures_.find(path);
  if (it != textures_.end()) return it->second.get();
  const std::string file = assets_dir_ + "/" + path;
  TexturePtr texture;
  if (SurfacePtr surface{IMG_Load(file.c_str())}) {
    texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (texture) {
      SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    }
  }
  if (!texture)
    std::cerr << "dicedare: warning: cannot load the image " << file << ": " << IMG_GetError()
              << "; it is not drawn\n";
  return textures_.emplace(path, std::move(texture)).first->second.get();
}

}  // namespace dicedare
