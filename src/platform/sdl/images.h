#pragma once
// The PNG images of the assets folder as textures, loaded on first use and kept; and copies of
// them scaled to the sizes they are drawn at.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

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
  // The image scaled smoothly to w x h output pixels, once, and kept for the few sizes it was
  // drawn at last: a frame then copies it pixel for pixel, where SDL's software renderer would
  // scale it anew, through temporary surfaces, at every copy. get()'s own texture at its own
  // size; null as get() is.
  SDL_Texture* at_size(const std::string& path, int w, int h);

  std::size_t size() const { return textures_.size(); }

 private:
  SDL_Renderer* renderer_;
  std::string assets_dir_;
  std::unordered_map<std::string, TexturePtr> textures_;
  struct Sized {
    int w = 0, h = 0;
    TexturePtr texture;
    std::uint64_t last_used = 0;
  };
  struct Scaled {
    SurfacePtr pixels;  // the image as read, for the copies
    std::vector<Sized> sizes;
  };
  static constexpr std::size_t kept_sizes = 4;
  std::unordered_map<std::string, Scaled> scaled_;
  std::uint64_t uses_ = 0;
};

}  // namespace dicedare
