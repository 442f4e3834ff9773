#include "platform/sdl/frame_step.h"

#include <algorithm>
#include <limits>

#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/runtime.h"
#include "platform/sdl/theora_video.h"
#include "platform/session.h"
#ifdef __EMSCRIPTEN__
#include <string_view>

#include "platform/sdl/web_present.h"
#include "platform/web/frame_wait.h"
#endif

namespace dicedare {

FrameStep::FrameStep(Session& session, SDL_Renderer* renderer, const PainterRegistry& painters,
                     std::function<void()> wake)
    : session_(session),
      renderer_(renderer),
      painters_(painters),
      wake_(std::move(wake)) {
  hook(session_.runtime());
  reset_renderer();
}

void FrameStep::follow_renderer() {
#ifdef __EMSCRIPTEN__
  // The page's software frame buffer keeps its picture between frames: a frame redraws and
  // puts on the canvas only what changed.
  SDL_RendererInfo info{};
  partial_present_ =
      SDL_GetRendererInfo(renderer_, &info) == 0 && std::string_view(info.name) == "software";
  scene_renderer_->redraw_changes_only(partial_present_);
#endif
}

FrameStep::~FrameStep() {
  if (hooked_ == &session_.runtime()) hooked_->handover().on_post({});
}

void FrameStep::hook(Runtime& runtime) {
  // A restart makes a new run, whose hand-over queue must wake the loop too.
  if (hooked_ == &runtime) return;
  hooked_ = &runtime;
  runtime.handover().on_post(wake_);
}

void FrameStep::redraw() {
  scene_renderer_->invalidate();
  quiet_frames_ = 0;
}

void FrameStep::reset_renderer() {
  scene_renderer_ = std::make_unique<SceneRenderer>(renderer_, session_.assets_dir(), painters_);
  follow_renderer();
  quiet_frames_ = 0;
}

void FrameStep::present() {
  // Clips that waited for the window's first frame open in the next one.
  if (!presented_)
    if (VideoService* video = session_.runtime().services().video) video_frame_shown(*video);
  presented_ = true;
#ifdef __EMSCRIPTEN__
  if (partial_present_) {
    // A whole frame goes the same way as a part: SDL's own present converts every pixel in
    // script, which costs a first frame several milliseconds.
    bool shown = true;
    if (scene_renderer_->drew_whole()) {
      int w = 0, h = 0;
      shown = SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 &&
              present_area(renderer_, SDL_Rect{0, 0, w, h});
    } else {
      for (const SDL_Rect& area : scene_renderer_->drawn_areas())
        shown = shown && present_area(renderer_, area);
    }
    if (shown) return;
    scene_renderer_->invalidate();  // the canvas is being resized: whole frames from here
  }
#endif
  SDL_RenderPresent(renderer_);
}

void FrameStep::show_unsaved_at_exit() {
  FrameView view = frame_view(session_.runtime(), session_.ads());
  view.unsaved = view.closing = true;
  scene_renderer_->invalidate();
  scene_renderer_->draw(view);
  present();
}

bool FrameStep::work_ahead() {
  Runtime& runtime = session_.runtime();
  const FrameView view = frame_view(runtime, session_.ads());
  if (scene_renderer_->load_image_ahead(view) || scene_renderer_->rehearse_ahead(view)) return true;
  Audio* audio = runtime.services().audio;
  return audio && audio->work_ahead();
}

bool FrameStep::step(double dt, bool may_yield) {
  Runtime& runtime = session_.runtime();
  hook(runtime);
  AdService* ads = session_.ads();
  if (ads) ads->advance(dt);
  runtime.frame(static_cast<float>(dt));
#ifdef __EMSCRIPTEN__
  // As on the desktop, where a flush returns once the file is on disk, a frame that flushed
  // shows only after the browser has committed the values (see player_acted()).
  if (may_yield && (presented_ || acted_)) wait_for_stored_values();
#else
  (void)may_yield;
#endif
  hook(session_.runtime());
  Runtime& now = session_.runtime();
  const FrameView view = frame_view(now, ads);
  const bool changed = scene_renderer_->changed(view);
  if (changed) {
    scene_renderer_->draw(view);
    present();
    quiet_frames_ = 0;
  } else {
    scene_renderer_->tidy_layer(view);
    if (quiet_frames_ < settle_frames) ++quiet_frames_;
  }
  Audio* audio = now.services().audio;
  if (audio) audio->update();

  if (quiet_frames_ < settle_frames || (ads && ads->overlay().showing) ||
      (audio && audio->busy()) || now.quit_requested()) {
    idle_for_ = 0;
  } else {
    const double due = std::min(
        {now.next_due(), scene_renderer_->next_change(view), scene_renderer_->layer_due()});
    idle_for_ = std::max(0.0, due - now.time());
    // Ads that load by game time (the web build's) need the frame that completes them.
    if (ads) idle_for_ = std::min(idle_for_, ads->next_load_in());
  }
  return changed;
}

}  // namespace dicedare
