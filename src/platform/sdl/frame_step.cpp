#include "platform/sdl/frame_step.h"

#include <algorithm>
#include <limits>

#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/runtime.h"
#include "platform/session.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/frame_wait.h"
#endif

namespace dicedare {

FrameStep::FrameStep(Session& session, SDL_Renderer* renderer, const PainterRegistry& painters,
                     std::function<void()> wake)
    : session_(session),
      renderer_(renderer),
      painters_(painters),
      wake_(std::move(wake)),
      scene_renderer_(std::make_unique<SceneRenderer>(renderer, session.assets_dir(), painters)) {
  hook(session_.runtime());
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
  quiet_frames_ = 0;
}

bool FrameStep::step(double dt, bool may_yield) {
  Runtime& runtime = session_.runtime();
  hook(runtime);
  AdService* ads = session_.ads();
  if (ads) ads->advance(dt);
  runtime.frame(static_cast<float>(dt));
#ifdef __EMSCRIPTEN__
  // As on the desktop, where a flush returns once the file is on disk, a frame that flushed
  // shows only after the browser has committed the values.
  if (may_yield) wait_for_stored_values();
#else
  (void)may_yield;
#endif
  hook(session_.runtime());
  Runtime& now = session_.runtime();
  const FrameView view = frame_view(now, ads);
  const bool changed = scene_renderer_->changed(view);
  if (changed) {
    scene_renderer_->draw(view);
    SDL_RenderPresent(renderer_);
    quiet_frames_ = 0;
  } else if (quiet_frames_ < settle_frames) {
    ++quiet_frames_;
  }
  Audio* audio = now.services().audio;
  if (audio) audio->update();

  if (quiet_frames_ < settle_frames || (ads && ads->overlay().showing) ||
      (audio && audio->busy()) || now.quit_requested()) {
    idle_for_ = 0;
  } else {
    const double due = std::min(now.next_due(), scene_renderer_->next_change(view));
    idle_for_ = std::max(0.0, due - now.time());
  }
  return changed;
}

}  // namespace dicedare
