// Sound on SDL2_mixer; see sdl_audio.h for how clips stay off the way to the first frame.

#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <utility>

#include "platform/sdl/backend.h"
#include "platform/sdl/mixer_library.h"
#include "platform/sdl/port.h"

namespace dicedare {

namespace {

constexpr int one_shot_group = 1;

int mixer_volume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio(std::string assets_dir, Warn warn)
    : assets_dir_(std::move(assets_dir)), warn_(std::move(warn)) {
  if (!warn_)
    warn_ = [](const std::string& message) {
      std::cerr << "dicedare: warning: " << message << "\n";
    };
}

SdlAudio::~SdlAudio() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  // The worker may be in the middle of a clip; it must be done with the mixer before it closes.
  if (worker_.joinable()) worker_.join();
  if (loader_.joinable()) loader_.join();
  if (device_ != Device::open && device_ != Device::resting) return;
  if (device_ == Device::open) mix_->HaltChannel(-1);
  for (auto& [path, clip] : clips_)
    if (clip.chunk) mix_->FreeChunk(clip.chunk);
  for (Decoded& d : decoded_)
    if (d.chunk) mix_->FreeChunk(d.chunk);
  if (device_ == Device::open) mix_->CloseAudio();
  mix_->Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::play(const AudioSourceComp& source) {
  if (device_ == Device::failed || source.clip.empty()) return;
  if (device_ == Device::resting) wake_device();
  if (device_ == Device::failed) return;
  const int channel = channel_of(source);
  // A restart replaces what the source had waiting.
  std::erase_if(waiting_, [&](const Start& s) { return s.channel == channel; });
  request({source.clip, channel, source.loop ? -1 : 0, source.volume});
}

void SdlAudio::play_once(const AudioSourceComp& source, const std::string& clip, float volume) {
  // A click made while muted is dropped: it must not burst out when the sound comes back.
  if (device_ == Device::failed || clip.empty() || paused_) return;
  if (device_ == Device::resting) wake_device();
  if (device_ == Device::failed) return;
  // Scaled by the source's own volume, as the source's clip is.
  request({clip, -1, 0, source.volume * volume});
}

void SdlAudio::set_paused(bool paused) {
  paused_ = paused;
  if (paused) {
    // One-shots are short: those sounding or waiting now end here instead of resuming later.
    std::erase_if(waiting_, [](const Start& s) { return s.channel < 0; });
    if (device_ == Device::open) mix_->HaltGroup(one_shot_group);
  }
  if (device_ != Device::open) return;
  if (paused) {
    mix_->Pause(-1);
  } else {
    sound_sounding(true);
    silent_since_ = SDL_GetTicks64();
    mix_->Resume(-1);
  }
}

void SdlAudio::stop_all() {
  // The sources belonged to the scene that ends; their channels are free for the next one.
  // One-shots play out: the click of the button that changed the scene is heard whole.
  if (device_ == Device::open)
    for (const auto& [source, channel] : sources_) mix_->HaltChannel(channel);
  sources_.clear();
  std::erase_if(waiting_, [](const Start& s) { return s.channel >= 0; });
}

void SdlAudio::update() {
  if (device_ == Device::not_yet) {
    // The library loads on a thread from the first update on, once the first frame is out:
    // loading it alongside the start-up slowed the start-up down. The device opens at the first
    // update that finds it loaded.
    if (!sound_on_threads()) {
      // With no threads (the page) the library is linked in. The device opens at the second
      // update: the first frame reaches the screen only once the task that drew it ends, and
      // opening the device and decoding a clip there held it back.
      if (!library_ready_) {
        library_ready_ = true;
        return;
      }
    } else if (!loader_.joinable()) {
      loader_ = std::thread([this] {
        mixer_library();
        library_ready_ = true;
      });
      return;
    }
    if (!library_ready_) return;
    open_device();
  }
  if (device_ != Device::open) return;
  if (!sound_on_threads()) {
    // No worker: one clip is decoded per frame, here.
    std::unique_lock lock(mutex_);
    decode_next(lock);
  }
  const Uint64 now = SDL_GetTicks64();
  if (mix_->Playing(-1) > 0 && !paused_) silent_since_ = now;
  if (now - silent_since_ >= rest_after_ms_) {
    if (!sound_on_threads()) {
      sound_sounding(false);
    } else if (mix_->Playing(-1) == 0 && waiting_.empty() && decoder_idle()) {
      // Nothing sounds, paused or not, and the worker has nothing in hand.
      rest_device();
      return;
    }
  }
  std::vector<Decoded> done;
  {
    std::lock_guard lock(mutex_);
    done.swap(decoded_);
  }
  if (done.empty()) return;
  for (Decoded& d : done) {
    Clip& clip = clips_[d.clip];
    clip.chunk = d.chunk;
    clip.decoded = true;
    if (!d.chunk) warn_("sound \"" + d.clip + "\" cannot be played: " + d.error);
  }
  std::vector<Start> still_waiting;
  for (Start& s : waiting_) {
    const Clip& clip = clips_[s.clip];
    if (!clip.decoded)
      still_waiting.push_back(std::move(s));
    else if (clip.chunk)
      begin(s, clip.chunk);
  }
  waiting_ = std::move(still_waiting);
}

void SdlAudio::wait_for_clips() {
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [&] { return to_decode_.empty() && !decoding_; });
}

void SdlAudio::open_device() {
  if (loader_.joinable()) loader_.join();
  if (const MixerLibrary& library = mixer_library(); !library.loaded) {
    warn_("no sound library (" + library.error + "); the game plays without sound");
    device_ = Device::failed;
  } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    warn_(std::string("no audio (") + SDL_GetError() + "); the game plays without sound");
    device_ = Device::failed;
  } else {
    mix_ = &library;
    // WAV needs nothing; without Ogg support only the intro music is lost.
    mix_->Init(MIX_INIT_OGG);
    if (!open_mixer()) {
      mix_->Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      device_ = Device::failed;
    }
  }
  if (device_ == Device::failed) {
    give_up_device();
    return;
  }
  device_ = Device::open;
  if (sound_on_threads()) worker_ = std::thread([this] { decode_loop(); });
  {
    std::lock_guard lock(mutex_);
    for (const auto& [path, clip] : clips_)
      if (std::find(ahead_.begin(), ahead_.end(), path) == ahead_.end()) to_decode_.push_back(path);
  }
  wake_.notify_one();
}

bool SdlAudio::open_mixer() {
  if (mix_->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS,
                      buffer_samples) != 0) {
    warn_(std::string("no audio device (") + SDL_GetError() + "); the game plays without sound");
    return false;
  }
  mix_->AllocateChannels(one_shot_channels + static_cast<int>(sources_.size()));
  mix_->GroupChannels(0, one_shot_channels - 1, one_shot_group);
  silent_since_ = SDL_GetTicks64();
  return true;
}

void SdlAudio::give_up_device() {
  for (auto& [path, clip] : clips_)
    if (clip.chunk) mix_->FreeChunk(clip.chunk);
  clips_.clear();
  ahead_.clear();
  waiting_.clear();
  sources_.clear();
}

bool SdlAudio::decoder_idle() {
  std::lock_guard lock(mutex_);
  return to_decode_.empty() && decoded_.empty() && !decoding_;
}

void SdlAudio::rest_device() {
  mix_->QuerySpec(&frequency_, &format_, &channels_);
  mix_->CloseAudio();  // its thread ends with it; the decoded clips stay
  device_ = Device::resting;
}

void SdlAudio::wake_device() {
  if (!open_mixer()) {
    give_up_device();
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = Device::failed;
    return;
  }
  device_ = Device::open;
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  mix_->QuerySpec(&frequency, &format, &channels);
  if (frequency == frequency_ && format == format_ && channels == channels_) return;
  // Another device, in another format: the clips are decoded again when next asked for.
  for (auto& [path, clip] : clips_)
    if (clip.chunk) mix_->FreeChunk(clip.chunk);
  clips_.clear();
  ahead_.clear();
}

int SdlAudio::channel_of(const AudioSourceComp& source) {
  auto it = sources_.find(&source);
  if (it != sources_.end()) return it->second;
  const int channel = one_shot_channels + static_cast<int>(sources_.size());
  if (device_ == Device::open && mix_->AllocateChannels(-1) <= channel)
    mix_->AllocateChannels(channel + 1);
  sources_.emplace(&source, channel);
  return channel;
}

void SdlAudio::request(Start start) {
  auto it = clips_.find(start.clip);
  if (it == clips_.end()) {
    ask_for(start.clip);
    it = clips_.find(start.clip);
  } else if (auto ahead = std::find(ahead_.begin(), ahead_.end(), start.clip);
             ahead != ahead_.end()) {
    // Prepared but not decoded yet: it is needed now.
    ahead_.erase(ahead);
    clips_.erase(it);
    ask_for(start.clip);
    it = clips_.find(start.clip);
  }
  if (!it->second.decoded) {
    // What this sound replaces stops now, as it would have if the clip had been ready.
    if (start.channel >= 0 && device_ == Device::open) mix_->HaltChannel(start.channel);
    waiting_.push_back(std::move(start));
  } else if (it->second.chunk) {
    begin(start, it->second.chunk);
  }
}

void SdlAudio::begin(const Start& start, Mix_Chunk* chunk) {
  int channel = start.channel;
  if (channel < 0) channel = mix_->GroupAvailable(one_shot_group);
  if (channel < 0) channel = mix_->GroupOldest(one_shot_group);  // all busy: cut the oldest
  if (channel < 0) return;
  if (paused_ && start.channel < 0) return;  // a one-shot is never kept for later
  if (!paused_) {
    sound_sounding(true);
    silent_since_ = SDL_GetTicks64();
    mix_->Volume(channel, mixer_volume(start.volume));
    mix_->PlayChannel(channel, chunk, start.loops);
    return;
  }
  // Started silent and paused at once, so that no sound slips out while muted; it plays from
  // (nearly) its beginning when the pause ends.
  mix_->Volume(channel, 0);
  if (mix_->PlayChannel(channel, chunk, start.loops) >= 0) mix_->Pause(channel);
  mix_->Volume(channel, mixer_volume(start.volume));
}

void SdlAudio::ask_for(const std::string& clip) {
  clips_.emplace(clip, Clip{});
  if (device_ != Device::open) return;  // queued when the device opens
  {
    std::lock_guard lock(mutex_);
    to_decode_.push_back(clip);
  }
  wake_.notify_one();
}

void SdlAudio::prepare(const std::string& clip) {
  if (device_ == Device::failed || clips_.count(clip) != 0) return;
  if (device_ == Device::resting) wake_device();
  if (device_ == Device::failed) return;
  if (sound_on_threads()) {
    ask_for(clip);
  } else {
    // Decoded in the browser's idle time (work_ahead), not on the way of a frame.
    clips_.emplace(clip, Clip{});
    ahead_.push_back(clip);
  }
}

bool SdlAudio::work_ahead() {
  if (device_ != Device::open || ahead_.empty()) return false;
  std::string clip = std::move(ahead_.front());
  ahead_.pop_front();
  std::unique_lock lock(mutex_);
  to_decode_.push_front(std::move(clip));
  if (!sound_on_threads()) {
    decode_next(lock);
  } else {
    lock.unlock();
    wake_.notify_one();
  }
  return true;
}

// The worker: decodes clips in the order asked for. Mix_LoadWAV only reads the mixer's format,
// fixed once the device is open; channels are never touched here. (SDL_mixer holds its audio
// lock while it decodes an Ogg clip, so a channel call on the main thread may wait that long.)
void SdlAudio::decode_loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return quit_ || !to_decode_.empty(); });
    if (quit_) break;
    decode_next(lock);
  }
  // SDL keeps this thread's error message in storage it frees only for its own threads.
  SDL_TLSCleanup();
}

bool SdlAudio::decode_next(std::unique_lock<std::mutex>& lock) {
  if (to_decode_.empty()) return false;
  std::string clip = std::move(to_decode_.front());
  to_decode_.pop_front();
  decoding_ = true;
  lock.unlock();
  Mix_Chunk* chunk = mix_->LoadWAV((assets_dir_ + "/" + clip).c_str());
  std::string error = chunk ? std::string() : std::string(SDL_GetError());
  lock.lock();
  decoded_.push_back({std::move(clip), chunk, std::move(error)});
  decoding_ = false;
  finished_.notify_all();
  return true;
}

std::unique_ptr<Audio> make_sdl_audio(const std::string& assets_dir) {
  return std::make_unique<SdlAudio>(assets_dir);
}

}  // namespace dicedare
