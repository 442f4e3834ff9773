#pragma once
// The PNG images of the assets folder as textures, loaded on first use and kept.

#include <SDL.h>

#include <string>
#include <unordered_map>

#include "platform/sdl/sdl_handles.h"

namespace dicedare {

class ImageCache {
 public:
  ImageCache(SDL_Renderer* renderer, std::string assets_dir)
      : renderer_(renderer), assets_dir_(std::move(assets_dir)) {}

  // The image at a path inside the assets folder; null, after one warning, when it cannot be
  // loaded.
  SDL_Texture* get(const std::string& path);
  // Whether the image at a path has been loaded (or found unloadable) already.
  bool holds(const std::string& path) const { return textures_.count(path) != 0; }

  std::size_t size() const { return textures_.size(); }

 private:
  SDL_Renderer* renderer_;
  std::string assets_dir_;
  std::unordered_map<std::string, TexturePtr> textures_;
};

}  // namespace dicedare
