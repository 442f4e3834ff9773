#pragma once
// Video playback into a texture that a raw image shows.

#include <cstdint>
#include <memory>
#include <string>

namespace dicedare {

class VideoPlayback {
 public:
  virtual ~VideoPlayback() = default;
  // Gets the clip ready to play: opening it, reading its headers, decoding its first frame. A
  // service may open it later (in a window, after the window's first frame); it counts as
  // prepared all the same, and its texture comes with its first picture.
  virtual void prepare() = 0;
  virtual bool prepared() const = 0;
  // The texture the frames are drawn into; 0 while there is none.
  virtual std::uintptr_t texture() const = 0;
  virtual void play() = 0;
  virtual bool playing() const = 0;
  // Advances playback to `dt` seconds later, in step with game time.
  virtual void advance(double dt) = 0;
};

class VideoService {
 public:
  virtual ~VideoService() = default;
  // A playback of the clip at `path` (inside the assets folder). Never null: a missing or
  // damaged clip gives a playback that warns once and shows nothing.
  virtual std::unique_ptr<VideoPlayback> open(const std::string& path) = 0;
};

}  // namespace dicedare
