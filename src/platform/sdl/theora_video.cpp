#include "platform/sdl/theora_video.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <string_view>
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
  // In a window, clips prepared before its first frame was shown wait for that frame.
  bool wait_for_first_frame = false;
  bool frame_shown = false;
};

void warn(const std::string& message) {
  std::cerr << "dicedare: warning: " << message << "\n";
}

// The pixel format for a clip's texture on `renderer`. Frames are converted from Y'CbCr once
// each, at the clip's size, and the renderer scales them. A software renderer draws a texture in
// the window's own format straight into the window, scaled or not; in any other format a scaled
// copy goes through a temporary surface of the drawn size every frame. SDL_ConvertPixels turns
// IYUV into the 32-bit RGB formats below without a buffer of its own.
Uint32 frame_format(SDL_Renderer* renderer) {
  static constexpr Uint32 direct[] = {
      SDL_PIXELFORMAT_RGB888,   SDL_PIXELFORMAT_BGR888,   SDL_PIXELFORMAT_ARGB8888,
      SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_BGRA8888,
      SDL_PIXELFORMAT_RGBX8888, SDL_PIXELFORMAT_BGRX8888,
  };
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return SDL_PIXELFORMAT_ARGB8888;
  const auto* supported = info.texture_formats;
  const auto* supported_end = supported + info.num_texture_formats;
  auto usable = [&](Uint32 f) {
    return std::find(std::begin(direct), std::end(direct), f) != std::end(direct) &&
           std::find(supported, supported_end, f) != supported_end;
  };
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  Uint32 window_format = window ? SDL_GetWindowPixelFormat(window) : 0;
  // The software renderer draws into the window's surface, which need not be in the display's
  // format (the page's frame buffer has the canvas's byte order).
  if (window && std::string_view(info.name) == "software")
    if (const SDL_Surface* surface = SDL_GetWindowSurface(window))
      window_format = surface->format->format;
  if (usable(window_format)) return window_format;
  if (usable(SDL_PIXELFORMAT_RGB888)) return SDL_PIXELFORMAT_RGB888;
  for (Uint32 f : direct)
    if (usable(f)) return f;
  return SDL_PIXELFORMAT_ARGB8888;  // SDL converts it on upload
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
    // Reading the headers, decoding the first picture and converting it would hold back the
    // window's first frame (in the page, the menu's first frame): the clip opens after it.
    // Until then the image shows its own background; the clip's time starts with its first
    // picture.
    if (slot_->wait_for_first_frame && !slot_->frame_shown) {
      waiting_ = true;
      return;
    }
    open_clip();
  }
  bool prepared() const override { return prepared_; }
  std::uintptr_t texture() const override { return reinterpret_cast<std::uintptr_t>(texture_); }

  void play() override {
    prepare();
    play_asked_ = true;
    playing_ = waiting_ || (decoder_.is_open() && !decoder_.ended());
  }
  bool playing() const override { return playing_; }

  void advance(double dt) override {
    if (waiting_) {
      if (slot_->frame_shown) open_clip();
      return;
    }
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
      texture_ = SDL_CreateTexture(slot_->renderer, frame_format(slot_->renderer),
                                   SDL_TEXTUREACCESS_STREAMING, f.width, f.height);
      if (!texture_) {
        if (!texture_warned_)
          warn("video \"" + clip_ + "\": no texture for it (" + SDL_GetError() + ")");
        texture_warned_ = true;
        return;
      }
      // The picture is opaque; blending would cost a software renderer a copy per frame.
      SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
      fresh_frame_ = true;
    }
    if (texture_ && fresh_frame_) {
      Uint32 format = 0;
      void* pixels = nullptr;
      int pitch = 0;
      if (SDL_QueryTexture(texture_, &format, nullptr, nullptr, nullptr) == 0 &&
          SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
        if (SDL_ConvertPixels(f.width, f.height, SDL_PIXELFORMAT_IYUV, f.planes.data(), f.width,
                              format, pixels, pitch) != 0 &&
            !texture_warned_) {
          warn("video \"" + clip_ + "\": cannot convert its frames (" + SDL_GetError() + ")");
          texture_warned_ = true;
        }
        SDL_UnlockTexture(texture_);
      }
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
  // Opens the clip and shows its first picture.
  void open_clip() {
    waiting_ = false;
    if (!decoder_.open(file_)) {
      warn("video \"" + clip_ + "\": " + decoder_.error() + "; it stays blank");
      playing_ = false;
      return;
    }
    fresh_frame_ = true;
    sync_texture();
    if (play_asked_) playing_ = !decoder_.ended();
  }

  std::shared_ptr<RendererSlot> slot_;
  std::string clip_, file_;
  TheoraDecoder decoder_;
  bool prepared_ = false, playing_ = false;
  bool waiting_ = false;     // prepared, to open once the window has shown a frame
  bool play_asked_ = false;  // play() was called, perhaps while it waited
  double clock_ = 0;         // seconds of the clip played so far
  SDL_Texture* texture_ = nullptr;
  bool fresh_frame_ = false;  // the decoder has a frame the texture lacks
  bool texture_warned_ = false;
};

class TheoraVideo final : public VideoService {
 public:
  TheoraVideo(std::string assets_dir, bool in_window)
      : assets_dir_(std::move(assets_dir)), slot_(std::make_shared<RendererSlot>()) {
    slot_->wait_for_first_frame = in_window;
  }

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

  // The waiting clips open at their next advance, in the frame after this one.
  void frame_shown() { slot_->frame_shown = true; }

 private:
  std::string assets_dir_;
  std::shared_ptr<RendererSlot> slot_;
};

}  // namespace

std::unique_ptr<VideoService> make_theora_video(const std::string& assets_dir, bool in_window) {
  return std::make_unique<TheoraVideo>(assets_dir, in_window);
}

void set_video_renderer(VideoService& video, SDL_Renderer* renderer) {
  if (auto* theora = dynamic_cast<TheoraVideo*>(&video)) theora->set_renderer(renderer);
}

void video_frame_shown(VideoService& video) {
  if (auto* theora = dynamic_cast<TheoraVideo*>(&video)) theora->frame_shown();
}

}  // namespace dicedare
