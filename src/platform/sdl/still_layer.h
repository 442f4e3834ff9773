#pragma once
// The still layer: one texture the size of the scene in output pixels that holds the backdrop
// and, over it, objects that have kept still, so that a frame copies them instead of drawing
// them again. Frames that draw every object keep the first count() objects of the tree in it;
// frames that redraw only what changed may keep any set of still objects (ChangedAreas says
// which). With those, the backdrop alone is kept in a second texture, to paint the layer from.

#include <SDL.h>

#include <cstddef>

#include "platform/object.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/sdl_handles.h"

namespace dicedare {

class StillLayer {
 public:
  // Makes the layer the viewport's size when it is not (the old one goes first: two never live
  // at once); a new layer holds nothing. A renderer with no target textures still gets one, to
  // hold the backdrop.
  void fit(SDL_Renderer* renderer, const Viewport& v);
  SDL_Texture* texture() const { return texture_.get(); }
  bool fits(const Viewport& v) const { return w_ == v.w && h_ == v.h; }
  int width() const { return w_; }
  int height() const { return h_; }
  // Objects can be drawn into it.
  bool targetable() const { return targetable_; }
  // It holds the backdrop of base(), and count() objects over it.
  bool painted() const { return painted_; }
  Color base() const { return base_; }
  std::size_t count() const { return count_; }
  void set_count(std::size_t n) { count_ = n; }
  // Its contents are lost or no longer wanted: it is painted again before use.
  void forget() {
    painted_ = false;
    count_ = 0;
  }
  // Paints the backdrop over the whole layer, with no object on it: copied from the kept
  // backdrop when `from_kept` and one can be had.
  void paint_base(Canvas& canvas, Color background, bool from_kept);
  // The backdrop in its own texture the layer's size, painted once; false when none can be had.
  bool kept_backdrop(Canvas& canvas, Color background);
  SDL_Texture* backdrop() const { return backdrop_.get(); }

 private:
  TexturePtr texture_;
  int w_ = 0, h_ = 0;
  bool targetable_ = false;
  bool painted_ = false;
  Color base_;
  std::size_t count_ = 0;
  TexturePtr backdrop_;
  Color backdrop_base_;
};

}  // namespace dicedare
