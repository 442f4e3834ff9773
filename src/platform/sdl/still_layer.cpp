/*
 * Keeps a layer texture and a backdrop texture matched to the scene's size and background colour.
 * fit() has to come first, since it sets the size and the targetable flag that the painting relies
 * on. paint_base() then either copies the kept backdrop into the layer or has the canvas paint it
 * there directly.
 */
#include "platform/sdl/still_layer.h"

#include "platform/sdl/colour.h"
#include "platform/sdl/layer_format.h"

namespace dicedare {

void StillLayer::fit(SDL_Renderer* renderer, const Viewport& v) {
  // An empty viewport leaves the old layer as it was. Testing texture_ too makes a failed creation
  // be tried again, as w_ and h_ are set even then.
  if (v.w <= 0 || v.h <= 0 || (texture_ && fits(v))) return;
  texture_.reset();
  const Uint32 format = layer_pixel_format(renderer);
  texture_.reset(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, v.w, v.h));
  targetable_ = texture_ != nullptr;
  if (!texture_)
    texture_.reset(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, v.w, v.h));
  if (texture_) SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
  w_ = v.w;
  h_ = v.h;
  forget();
}

void StillLayer::paint_base(Canvas& canvas, Color background, bool from_kept) {
  if (from_kept && targetable_ && kept_backdrop(canvas, background)) {
    canvas.begin_layer(texture_.get());
    canvas.copy_layer(backdrop_.get());
    canvas.end_layer();
  } else {
    canvas.paint_backdrop(texture_.get(), background);
  }
  painted_ = true;
  base_ = background;
  count_ = 0;
}

bool StillLayer::kept_backdrop(Canvas& canvas, Color background) {
  int w = 0, h = 0;
  // fit() leaves the backdrop alone, so a resize from 800x600 to 1024x768 is noticed here, by
  // asking the texture its size.
  if (backdrop_ && SDL_QueryTexture(backdrop_.get(), nullptr, nullptr, &w, &h) == 0 && w == w_ &&
      h == h_ && same(backdrop_base_, background))
    return true;
  backdrop_.reset();
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  SDL_QueryTexture(texture_.get(), &format, nullptr, nullptr, nullptr);
  backdrop_.reset(SDL_CreateTexture(canvas.renderer(), format, SDL_TEXTUREACCESS_STATIC, w_, h_));
  if (!backdrop_) return false;
  SDL_SetTextureBlendMode(backdrop_.get(), SDL_BLENDMODE_NONE);
  canvas.paint_backdrop(backdrop_.get(), background);
  backdrop_base_ = background;
  return true;
}

}  // namespace dicedare
