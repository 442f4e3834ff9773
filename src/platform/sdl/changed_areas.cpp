#include "platform/sdl/changed_areas.h"

#include <algorithm>

#include "platform/scene.h"
#include "platform/sdl/scene_changes.h"

namespace dicedare {

void ChangedAreas::reset(std::size_t n) {
  extent_.assign(n, SDL_Rect{});
  drawn_box_.assign(n, Box{});
  estimate_.assign(n, SDL_Rect{});
}

void ChangedAreas::note_change(std::size_t i, SDL_Rect reach) {
  damage_.add(extent_[i]);
  extent_[i] = reach;
  estimate_[i] = reach;
  damage_.add(reach);
}

void ChangedAreas::take_layer_over(const SceneChanges& changes, std::size_t count) {
  const std::size_t n = changes.size();
  in_layer_.assign(n, 0);
  layer_extent_.resize(n);
  for (std::size_t i = 0; i < std::min(count, n); ++i) in_layer_[i] = changes.visible(i);
  layer_is_prefix_ = false;
}

DrawAreas ChangedAreas::choose_layer(const FrameView& frame, const SceneChanges& changes, int w,
                                     int h) {
  const std::size_t n = changes.size();
  DrawAreas repaint;
  // What changed leaves the layer.
  for (std::uint32_t i : changes.changed())
    if (i < n && in_layer_[i]) {
      in_layer_[i] = 0;
      repaint.add(layer_extent_[i]);
    }
  // An object drawn over the layer must have nothing of the layer above it where it draws: what
  // is, leaves the layer too. Objects that have kept still join it, unless something drawn over
  // the layer lies beneath them; so much a frame, the rest later.
  std::int64_t budget = std::int64_t(w) * h / 6;
  over_.clear();
  layer_due_ = inf_time;
  for (std::size_t i = 0; i < n; ++i) {
    if (!changes.visible(i)) continue;
    const SDL_Rect& e = extent_[i];
    const auto beneath = [&] {
      for (const SDL_Rect& o : over_)
        if (SDL_HasIntersection(&o, &e)) return true;
      return false;
    };
    if (in_layer_[i]) {
      if (!beneath()) continue;
      in_layer_[i] = 0;
      repaint.add(layer_extent_[i]);
    } else if (!changes.stays_out_of_layer(frame.scene->objects()[i], i) && !beneath()) {
      const bool settled = changes.settled(frame, i);
      if (settled && budget > 0) {
        in_layer_[i] = 1;
        layer_extent_[i] = e;
        repaint.add(e);
        budget -= std::int64_t(e.w) * e.h;
        continue;
      }
      // It may join later: the loop wakes for it.
      layer_due_ =
          std::min(layer_due_,
                   settled ? frame.time : changes.changed_time(i) + SceneChanges::settle_seconds);
    }
    if (e.w > 0 && e.h > 0) over_.push_back(e);
  }
  return repaint;
}

void ChangedAreas::note_layer_painted() {
  // Drawing into the layer noted what the objects covered: the layer's own record follows.
  for (std::size_t i = 0; i < in_layer_.size(); ++i)
    if (in_layer_[i]) layer_extent_[i] = extent_[i];
}

void ChangedAreas::whole_pictures(const FrameView& frame, const SceneChanges& changes,
                                  DrawAreas& areas, bool in_layer, int w, int h) const {
  const auto& objects = frame.scene->objects();
  const SDL_Rect scene{0, 0, w, h};
  for (int grow = 0; grow < 2; ++grow)
    for (std::size_t i = 0; i < changes.size(); ++i) {
      if (!changes.visible(i) || (in_layer_[i] != 0) != in_layer ||
          (objects[i].image == no_sprite && !objects[i].raw_image))
        continue;
      SDL_Rect in{};
      if (!SDL_IntersectRect(&extent_[i], &scene, &in) || areas.holds(in)) continue;
      for (const SDL_Rect& a : areas)
        if (SDL_HasIntersection(&a, &in)) {
          areas.add(in);
          break;
        }
    }
}

DrawAreas ChangedAreas::grown_beyond(const SceneChanges& changes, const SDL_Rect& scene) {
  DrawAreas beyond;
  for (std::uint32_t i : changes.changed()) {
    if (i >= changes.size() || !changes.visible(i)) continue;
    DrawAreas thought;
    thought.add(estimate_[i]);
    if (thought.holds(extent_[i])) continue;
    SDL_Rect in{};
    if (SDL_IntersectRect(&extent_[i], &scene, &in)) beyond.add(in);
    estimate_[i] = extent_[i];
  }
  return beyond;
}

}  // namespace dicedare
