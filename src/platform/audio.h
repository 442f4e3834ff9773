#pragma once
// Sound: audio sources start their clip; a clip can play once on top of what a source plays;
// one global pause flag covers everything.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/object.h"

namespace dicedare {

class Audio {
 public:
  virtual ~Audio() = default;
  // Starts the source's clip from the beginning.
  virtual void play(const AudioSourceComp& source) = 0;
  // Plays `clip` once at `volume` (0..1), on top of whatever the source plays.
  virtual void play_once(const AudioSourceComp& source, const std::string& clip, float volume) = 0;
  virtual void set_paused(bool paused) = 0;
  // Stops every sound of the scene that ends.
  virtual void stop_all() = 0;
  // Called once per frame, after the frame is presented: sound that had to wait goes on here.
  virtual void update() {}
  // Whether update() has work to come without anything asked of the sound (a library or
  // clip still loading): the window keeps making frames meanwhile.
  virtual bool busy() const { return false; }
  // A clip the scene is likely to play: it may be made ready ahead, so that it starts at once.
  virtual void prepare(const std::string& clip) { (void)clip; }
  // Called while the frame loop sleeps: does one piece of the work prepare() left (true), or
  // has none left (false).
  virtual bool work_ahead() { return false; }
};

// Silent audio that remembers what it was asked to play: headless runs and tests.
class RecordingAudio final : public Audio {
 public:
  void play(const AudioSourceComp& source) override {
    ++starts;
    last_clip = source.clip;
  }
  void play_once(const AudioSourceComp&, const std::string& clip, float volume) override {
    ++one_shots;
    if (once_clips.size() == kept_clips) once_clips.pop_front();
    once_clips.push_back(clip);
    last_clip = clip;
    last_volume = volume;
  }
  void set_paused(bool p) override { paused = p; }
  void stop_all() override { ++stops; }

  std::uint64_t starts = 0, one_shots = 0, stops = 0;
  std::string last_clip;
  // The latest clips played once, in order: a long headless run keeps only the last ones.
  static constexpr std::size_t kept_clips = 64;
  std::deque<std::string> once_clips;
  float last_volume = 0;
  bool paused = false;
};

}  // namespace dicedare
