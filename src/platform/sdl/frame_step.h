#pragma once
// One frame of the game in a window, and when the next one is needed. Waiting for that moment
// is the caller's: SDL's event queue on the desktop, the browser's animation frames on the web.
//
// A frame runs the ad on show and the run, then draws and presents only if the picture changed.
// While nothing changes no frame is needed at all until input arrives or something the game
// waits for comes due: a routine's wake, a script's wake_in() (the menu's countdown, a playing
// clip), the dice's glow taking its next step, a caret's blink.

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/sdl/renderer.h"

namespace dicedare {

class Session;
class Runtime;

class FrameStep {
 public:
  // `wake` is called from any thread when an event is handed over to the scene thread (an ad
  // has loaded): a caller asleep in its event wait must wake for it. The game's own pieces are
  // drawn by `painters`, which must outlive the frame step.
  FrameStep(Session& session, SDL_Renderer* renderer, const PainterRegistry& painters,
            std::function<void()> wake = {});
  ~FrameStep();
  FrameStep(const FrameStep&) = delete;
  FrameStep& operator=(const FrameStep&) = delete;

  // Runs one frame of `dt` seconds; draws and presents it when it looks different from the
  // last one presented. Returns whether it presented. In the web build, `may_yield` lets the
  // frame give the page back to the browser until what the run flushed is committed, before it
  // draws (only the frame loop itself may: a script's frames come through calls Asyncify
  // cannot unwind).
  bool step(double dt, bool may_yield = false);
  // Seconds until the next frame is needed if no input arrives: 0 for the display's next frame
  // (something moves), infinity when only input can change the picture.
  double idle_for() const { return idle_for_; }
  // While the loop sleeps: one piece of the work that would otherwise fall on the frame that
  // first needs it (an image not shown yet, a look not drawn yet, a sound not played yet);
  // false when none is left.
  bool work_ahead();
  // The window's picture is stale (exposed, resized): the next frame is drawn.
  void redraw();
  // The player pressed, tapped or typed something. Until then, and before the first frame is
  // presented, nothing on screen can show the outcome of a flush the player caused: the first
  // frame does not wait for the browser to commit what the game stored by itself (the values
  // a first visit writes), which it writes again on the next visit if the page closed first.
  void player_acted() { acted_ = true; }
  // The last frame, as the window closes: the picture with a note that progress could not be
  // saved.
  void show_unsaved_at_exit();
  // The renderer's textures are gone: drawing starts afresh.
  void reset_renderer();
  SceneRenderer& scene_renderer() { return *scene_renderer_; }

  // Frames run at the display's rate after the last change before the loop may sleep: game
  // logic that reacts one frame late to what it sees (a token arriving) gets to run.
  static constexpr int settle_frames = 3;

 private:
  void hook(Runtime& runtime);
  // Which way frames are drawn and presented on this renderer.
  void follow_renderer();
  void present();

  Session& session_;
  SDL_Renderer* renderer_;
  const PainterRegistry& painters_;
  std::function<void()> wake_;
  std::unique_ptr<SceneRenderer> scene_renderer_;
  Runtime* hooked_ = nullptr;
  int quiet_frames_ = 0;
  bool partial_present_ = false;
  bool presented_ = false;
  bool acted_ = false;
  double idle_for_ = 0;
};

}  // namespace dicedare
