#pragma once
// Sound on SDL2_mixer, kept off the way to the first frame. Nothing is loaded and nothing
// touches the audio device until the first update(), which the window makes after its first
// present: that call loads the library on a thread, and the first update that finds it loaded
// opens the device and starts a worker thread that decodes clips. A clip that is not decoded yet
// keeps what it was asked to do waiting, and update() starts it once it is ready, as if it had been
// ready at once: a source restarted meanwhile plays once, a stop_all() meanwhile means it never
// starts, and it starts paused while the pause flag is set.
//
// One-shots (clicks) are never kept for later: one asked for while the pause flag is set is
// dropped, and setting the flag ends those sounding or waiting. stop_all() leaves them to play
// out, so the click of a button that changes the scene is heard whole.
//
// Every audio source gets a mixer channel of its own, so starting it again restarts its clip
// instead of layering a second copy; one-shot clips take any free channel of a separate pool,
// so they sound on top of the sources. While the pause flag is set every channel is paused,
// those started meanwhile included.
//
// After a few seconds with nothing sounding, nothing paused and nothing waiting, the desktop
// closes the device, whose thread would otherwise mix silence for ever; the next sound (or clip
// prepared) opens it again. The page suspends its audio context instead.
//
// All calls but the worker's decoding are made on the thread that owns the object.

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"

struct Mix_Chunk;

namespace dicedare {

struct MixerLibrary;

class SdlAudio final : public Audio {
 public:
  using Warn = std::function<void(const std::string&)>;

  // Channels 0 .. one_shot_channels - 1 are the pool for one-shots; sources come after them.
  static constexpr int one_shot_channels = 16;
  // Samples per device buffer: small enough that closing the device at exit, which waits for
  // the audio thread to finish its buffer, stays short.
  static constexpr int buffer_samples = 512;

  // `warn` gets each problem once; by default it goes to stderr.
  explicit SdlAudio(std::string assets_dir, Warn warn = {});
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void play(const AudioSourceComp& source) override;
  void play_once(const AudioSourceComp& source, const std::string& clip, float volume) override;
  void set_paused(bool paused) override;
  void stop_all() override;
  // Loads the library, then opens the device (see above); then starts what was waiting for a
  // decoded clip.
  void update() override;
  bool busy() const override { return device_ == Device::not_yet || !waiting_.empty(); }
  // On the desktop the worker decodes a prepared clip at once; in the page, where decoding
  // would take a frame's own time, one is decoded per work_ahead(), while the loop sleeps.
  void prepare(const std::string& clip) override;
  bool work_ahead() override;

  // Blocks until the worker has decoded every clip asked for so far (their sounds start at the
  // next update()).
  void wait_for_clips();
  bool device_open() const { return device_ == Device::open; }
  // The device was closed after a silence and opens again with the next sound.
  bool device_resting() const { return device_ == Device::resting; }
  // How long a silence lasts before the device rests (tests shorten it).
  void set_rest_after(std::uint64_t ms) { rest_after_ms_ = ms; }
  static constexpr std::uint64_t default_rest_after_ms = 3000;
  // The device is open, or it is known that it cannot be.
  bool device_settled() const { return device_ != Device::not_yet; }

 private:
  enum class Device { not_yet, open, resting, failed };
  struct Clip {
    Mix_Chunk* chunk = nullptr;
    bool decoded = false;  // and chunk null: it cannot be played
  };
  // A sound to start: on a source's channel, or (channel -1) on a free one of the pool.
  struct Start {
    std::string clip;
    int channel = -1;
    int loops = 0;
    float volume = 1;
  };
  struct Decoded {
    std::string clip;
    Mix_Chunk* chunk = nullptr;
    std::string error;
  };

  void open_device();
  // Opens the mixer's device and sets its channels up; false (with the warning) when it cannot.
  bool open_mixer();
  // Closes the device after a silence; wake_device() opens it again for the next sound.
  void rest_device();
  void wake_device();
  // The sound's lasting state dropped with the device that cannot be opened.
  void give_up_device();
  bool decoder_idle();
  int channel_of(const AudioSourceComp& source);
  void request(Start start);
  void begin(const Start& start, Mix_Chunk* chunk);
  void ask_for(const std::string& clip);
  void decode_loop();
  // Decodes the next clip asked for, on the calling thread; false when none is left.
  bool decode_next(std::unique_lock<std::mutex>& lock);

  const std::string assets_dir_;
  Warn warn_;
  std::uint64_t silent_since_ = 0;  // when the last sound ended (ms)
  std::uint64_t rest_after_ms_ = default_rest_after_ms;
  int frequency_ = 0, channels_ = 0;  // what the device was opened with: clips are decoded for it
  Uint16 format_ = 0;
  std::thread loader_;  // loads SDL2_mixer after the first frame
  std::atomic<bool> library_ready_{false};
  const MixerLibrary* mix_ = nullptr;  // once the device is open
  Device device_ = Device::not_yet;
  bool paused_ = false;
  std::map<std::string, Clip> clips_;  // every clip asked for, decoded or not
  std::unordered_map<const AudioSourceComp*, int> sources_;
  std::vector<Start> waiting_;     // in the order they were asked for
  std::deque<std::string> ahead_;  // prepared clips not yet given to the decoder (page only)

  // Shared with the worker.
  std::mutex mutex_;
  std::condition_variable wake_;      // the worker: work or quit
  std::condition_variable finished_;  // wait_for_clips(): a clip is decoded
  std::deque<std::string> to_decode_;
  std::vector<Decoded> decoded_;
  bool decoding_ = false;
  bool quit_ = false;
  std::thread worker_;
};

}  // namespace dicedare
