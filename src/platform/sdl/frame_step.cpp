#include "platform/sdl/frame_step.h"

#include <algorithm>
#include <limits>

#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/runtime.h"
#include "platform/sdl/port.h"
#include "platform/sdl/theora_video.h"
#include "platform/session.h"

namespace dicedare {

FrameStep::FrameStep(Session& session, SDL_Renderer* renderer, const PainterRegistry& painters,
                     std::function<void()> wake)
    : session_(session), renderer_(renderer), painters_(painters), wake_(std::move(wake)) {
  hook(session_.runtime());
  reset_renderer();
}

void FrameStep::follow_renderer() {
  // Where the screen keeps its picture between frames, a frame redraws and presents only what
  // changed.
  partial_present_ = presents_changes_only(renderer_);
  scene_renderer_->redraw_changes_only(partial_present_);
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
  if (partial_present_) {
    const auto& areas = scene_renderer_->drawn_areas();
    if (present_changes(renderer_, scene_renderer_->drew_whole(),
                        std::span<const SDL_Rect>(areas.begin(), areas.end())))
      return;
    scene_renderer_->invalidate();  // the screen is being resized: whole frames from here
  }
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
  // A frame that flushed shows only once the values are kept (see player_acted()).
  if (may_yield && (presented_ || acted_)) wait_until_stored();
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
