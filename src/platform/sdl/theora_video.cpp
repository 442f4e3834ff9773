#include "platform/sdl/theora_video.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <vector>

#include "platform/sdl/backend.h"
#include "platform/sdl/theora_decoder.h"

namespace dicedare {

namespace {

class TheoraPlayback;

// What the service and its playbacks share; playbacks may outlive the service.
struct RendererSlot {
  SDL_Renderer* renderer = nullptr;
  std::vector<TheoraPlayback*> playbacks;
};

void warn(const std::string& message) {
  std::cerr << "dicedare: warning: " << message << "\n";
}

class TheoraPlayback final : public VideoPlayback {
 public:
  TheoraPlayback(std::shared_ptr<RendererSlot> slot, std::string clip, std::string file)
      : slot_(std::move(slot)), clip_(std::move(clip)), file_(std::move(file)) {
    slot_->playbacks.push_back(this);
  }
  ~TheoraPlayback() override {
    release_texture();
    auto& list = slot_->playbacks;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }

  void prepare() override {
    if (prepared_) return;
    prepared_ = true;
    if (!decoder_.open(file_)) {
      warn("video \"" + clip_ + "\": " + decoder_.error() + "; it stays blank");
      return;
    }
    fresh_frame_ = true;
    sync_texture();
  }
  bool prepared() const override { return prepared_; }
  std::uintptr_t texture() const override { return reinterpret_cast<std::uintptr_t>(texture_); }

  void play() override {
    prepare();
    playing_ = decoder_.is_open() && !decoder_.ended();
  }
  bool playing() const override { return playing_; }

  void advance(double dt) override {
    if (playing_ && dt > 0) {
      clock_ += dt;
      if (decoder_.advance_to(clock_)) fresh_frame_ = true;
      // The last frame stays on screen once the clip is over.
      if (decoder_.ended()) playing_ = false;
    }
    sync_texture();
  }

  // Makes the texture on the current renderer and puts the newest frame in it.
  void sync_texture() {
    if (!decoder_.is_open()) return;
    const YuvFrame& f = decoder_.frame();
    if (!texture_ && slot_->renderer) {
      texture_ = SDL_CreateTexture(slot_->renderer, SDL_PIXELFORMAT_IYUV,
                                   SDL_TEXTUREACCESS_STREAMING, f.width, f.height);
      if (!texture_) {
        if (!texture_warned_)
          warn("video \"" + clip_ + "\": no texture for it (" + SDL_GetError() + ")");
        texture_warned_ = true;
        return;
      }
      fresh_frame_ = true;
    }
    if (texture_ && fresh_frame_) {
      SDL_UpdateYUVTexture(texture_, nullptr, f.y.data(), f.width, f.cb.data(), f.chroma_width(),
                           f.cr.data(), f.chroma_width());
      fresh_frame_ = false;
    }
  }

  // Called while the renderer that made the texture still exists.
  void release_texture() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    texture_warned_ = false;
  }

 private:
  std::shared_ptr<RendererSlot> slot_;
  std::string clip_, file_;
  TheoraDecoder decoder_;
  bool prepared_ = false, playing_ = false;
  double clock_ = 0;  // seconds of the clip played so far
  SDL_Texture* texture_ = nullptr;
  bool fresh_frame_ = false;  // the decoder has a frame the texture lacks
  bool texture_warned_ = false;
};

class TheoraVideo final : public VideoService {
 public:
  explicit TheoraVideo(std::string assets_dir)
      : assets_dir_(std::move(assets_dir)), slot_(std::make_shared<RendererSlot>()) {}

  std::unique_ptr<VideoPlayback> open(const std::string& path) override {
    return std::make_unique<TheoraPlayback>(slot_, path, assets_dir_ + "/" + path);
  }

  void set_renderer(SDL_Renderer* renderer) {
    if (renderer == slot_->renderer) return;
    for (TheoraPlayback* p : slot_->playbacks) p->release_texture();
    slot_->renderer = renderer;
    // New textures at once, so that images bound from now on show the current frame.
    for (TheoraPlayback* p : slot_->playbacks) p->sync_texture();
  }

 private:
  std::string assets_dir_;
  std::shared_ptr<RendererSlot> slot_;
};

}  // namespace

std::unique_ptr<VideoService> make_theora_video(const std::string& assets_dir) {
  return std::make_unique<TheoraVideo>(assets_dir);
}

void set_video_renderer(VideoService& video, SDL_Renderer* renderer) {
  if (auto* theora = dynamic_cast<TheoraVideo*>(&video)) theora->set_renderer(renderer);
}

}  // namespace dicedare
