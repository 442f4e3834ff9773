// Sound on SDL2_mixer. Every audio source gets a mixer channel of its own, so starting it again
// restarts its clip instead of layering a second copy; one-shot clips take any free channel of a
// separate pool, so they sound on top of the sources. While the pause flag is set every channel
// is paused, those started meanwhile included.

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/audio.h"
#include "platform/sdl/backend.h"

namespace dicedare {

namespace {

// Channels 0 .. one_shot_channels - 1 are the pool for one-shots; sources come after them.
constexpr int one_shot_channels = 16;
constexpr int one_shot_group = 1;

void warn(const std::string& message) {
  std::cerr << "dicedare: warning: " << message << "\n";
}

int mixer_volume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class SilentAudio final : public Audio {
 public:
  void play(const AudioSourceComp&) override {}
  void play_once(const AudioSourceComp&, const std::string&, float) override {}
  void set_paused(bool) override {}
  void stop_all() override {}
};

class SdlAudio final : public Audio {
 public:
  explicit SdlAudio(std::string assets_dir) : assets_dir_(std::move(assets_dir)) {
    Mix_AllocateChannels(one_shot_channels);
    Mix_GroupChannels(0, one_shot_channels - 1, one_shot_group);
  }
  ~SdlAudio() override {
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_)
      if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void play(const AudioSourceComp& source) override {
    Mix_Chunk* chunk = load(source.clip);
    if (!chunk) return;
    start(channel_of(source), chunk, source.loop ? -1 : 0, source.volume);
  }

  void play_once(const AudioSourceComp& source, const std::string& clip, float volume) override {
    Mix_Chunk* chunk = load(clip);
    if (!chunk) return;
    int channel = Mix_GroupAvailable(one_shot_group);
    if (channel < 0) channel = Mix_GroupOldest(one_shot_group);  // all busy: cut the oldest
    if (channel < 0) return;
    // Scaled by the source's own volume, as the source's clip is.
    start(channel, chunk, 0, source.volume * volume);
  }

  void set_paused(bool paused) override {
    paused_ = paused;
    if (paused)
      Mix_Pause(-1);
    else
      Mix_Resume(-1);
  }

  void stop_all() override {
    Mix_HaltChannel(-1);
    // The sources belonged to the scene that ends; their channels are free for the next one.
    sources_.clear();
  }

 private:
  int channel_of(const AudioSourceComp& source) {
    auto it = sources_.find(&source);
    if (it != sources_.end()) return it->second;
    const int channel = one_shot_channels + static_cast<int>(sources_.size());
    if (Mix_AllocateChannels(-1) <= channel) Mix_AllocateChannels(channel + 1);
    sources_.emplace(&source, channel);
    return channel;
  }

  void start(int channel, Mix_Chunk* chunk, int loops, float volume) {
    if (!paused_) {
      Mix_Volume(channel, mixer_volume(volume));
      Mix_PlayChannel(channel, chunk, loops);
      return;
    }
    // Started silent and paused at once, so that no sound slips out while muted; it plays from
    // (nearly) its beginning when the pause ends.
    Mix_Volume(channel, 0);
    if (Mix_PlayChannel(channel, chunk, loops) >= 0) Mix_Pause(channel);
    Mix_Volume(channel, mixer_volume(volume));
  }

  // The clip at `path` inside the assets folder, loaded once; null (with one warning) when it
  // cannot be read.
  Mix_Chunk* load(const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV((assets_dir_ + "/" + path).c_str());
    if (!chunk) warn("sound \"" + path + "\" cannot be played: " + Mix_GetError());
    chunks_.emplace(path, chunk);
    return chunk;
  }

  std::string assets_dir_;
  bool paused_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::unordered_map<const AudioSourceComp*, int> sources_;
};

}  // namespace

std::unique_ptr<Audio> make_sdl_audio(const std::string& assets_dir) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    warn(std::string("no audio (") + SDL_GetError() + "); the game plays without sound");
    return std::make_unique<SilentAudio>();
  }
  Mix_Init(MIX_INIT_OGG);  // WAV needs nothing; without Ogg support only the intro music is lost
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 1024) != 0) {
    warn(std::string("no audio device (") + Mix_GetError() + "); the game plays without sound");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<SilentAudio>();
  }
  return std::make_unique<SdlAudio>(assets_dir);
}

}  // namespace dicedare
