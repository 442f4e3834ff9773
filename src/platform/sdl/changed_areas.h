#pragma once
// For frames that redraw only what changed, over what the output still holds from the frame
// before: where each object draws, the areas of the output the next frame must draw, and which
// objects the still layer holds, which may then be any set of still objects, not only the
// first ones of the tree. Positions are output pixels from the scene's corner.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/sdl/draw_areas.h"
#include "platform/sdl/frame_view.h"
#include "platform/sdl/shapes.h"

namespace dicedare {

class SceneChanges;

class ChangedAreas {
 public:
  static constexpr double inf_time = std::numeric_limits<double>::infinity();

  // A scene of `n` objects, none drawn yet.
  void reset(std::size_t n);
  // The object at `i` looks different: where it was and `reach`, where it may draw now, both
  // need drawing.
  void note_change(std::size_t i, SDL_Rect reach);
  const DrawAreas& damage() const { return damage_; }
  void clear_damage() { damage_ = {}; }

  // The pixels the object covered when last drawn (or where it may draw now that it changed),
  // and the box it was drawn in.
  const SDL_Rect& extent(std::size_t i) const { return extent_[i]; }
  void set_extent(std::size_t i, SDL_Rect r) { extent_[i] = r; }
  const Box& drawn_box(std::size_t i) const { return drawn_box_[i]; }
  void set_drawn_box(std::size_t i, Box b) { drawn_box_[i] = b; }

  // Whether the layer holds the first objects of the tree (as after a whole frame) rather than
  // the set in_layer() tells.
  bool layer_is_prefix() const { return layer_is_prefix_; }
  void layer_back_to_prefix() { layer_is_prefix_ = true; }
  bool in_layer(std::size_t i) const { return in_layer_[i] != 0; }
  std::size_t tracked() const { return in_layer_.size(); }
  // When an object that has come to rest may join the layer next; infinity for none.
  double layer_due() const { return layer_due_; }
  // After a whole frame: the layer holds each shown one of the first `count` objects, where
  // they were drawn.
  void take_layer_over(const SceneChanges& changes, std::size_t count);
  void note_layer_extents() { layer_extent_.assign(extent_.begin(), extent_.end()); }
  // Which objects leave the layer and which join it this frame; the areas of the layer that
  // need painting again for that. What changed leaves, and so does what has something drawn
  // over the layer beneath it; still objects join, so many pixels a frame, the rest later
  // (layer_due()). `w` and `h` are the layer's size.
  DrawAreas choose_layer(const FrameView& frame, const SceneChanges& changes, int w, int h);
  // The layer was painted again: where its objects lie in it now.
  void note_layer_painted();
  // Grows the areas to hold whole each picture of the objects in the layer (`in_layer`) or over
  // it that reaches into them: a scaled picture cut by an area would be sampled from another
  // origin there.
  void whole_pictures(const FrameView& frame, const SceneChanges& changes, DrawAreas& areas,
                      bool in_layer, int w, int h) const;
  // The changed objects that drew beyond where they were thought to reach (a longer text),
  // within `scene`: where they reach now, which is then what they are thought to reach.
  DrawAreas grown_beyond(const SceneChanges& changes, const SDL_Rect& scene);

 private:
  std::vector<SDL_Rect> extent_;
  std::vector<Box> drawn_box_;
  std::vector<SDL_Rect> estimate_;  // where a changed object was thought to draw
  DrawAreas damage_;
  bool layer_is_prefix_ = true;
  double layer_due_ = inf_time;
  std::vector<char> in_layer_;
  std::vector<SDL_Rect> layer_extent_;  // the pixels each object in the layer covers there
  std::vector<SDL_Rect> over_;          // scratch: where objects over the layer draw
};

}  // namespace dicedare
