#include "platform/web/frame_wait.h"

#include <emscripten.h>

#include <cmath>

namespace dicedare {

namespace {
const std::function<bool()>* work_during_wait = nullptr;  // while a wait is under way

// clang-format off
EM_ASYNC_JS(void, next_animation_frame, (double idle_ms, bool with_work), {
  // The first call comes right after the first frame is presented; from then on the page
  // keeps what each frame cost, from the animation frame to its present (the last 600 frames),
  // for benchmarks and for anyone looking from the console.
  var now = performance.now();
  if (!Module["firstFrameAt"]) {
    Module["firstFrameAt"] = now;
    Module["frameCosts"] = [];
    // Anything that may change the picture while the loop sleeps wakes it: input on the
    // page, the page's size and visibility. SDL's own handlers queue the events.
    var wake = function() { if (Module["wakeFrameLoop"]) Module["wakeFrameLoop"](); };
    ["pointerdown", "pointerup", "pointermove", "pointercancel", "mousedown", "mouseup",
     "mousemove", "wheel", "touchstart", "touchmove", "touchend", "touchcancel", "keydown",
     "keyup", "input", "compositionend", "resize", "orientationchange", "focus", "blur",
     "visibilitychange", "fullscreenchange"].forEach(function(type) {
      window.addEventListener(type, wake, { capture: true, passive: true });
    });
  } else if (Module["frameStartedAt"] !== undefined) {
    var costs = Module["frameCosts"];
    costs.push(now - Module["frameStartedAt"]);
    if (costs.length > 600) costs.shift();
  }
  if (idle_ms > 0) {
    // Nothing moves: no animation frame until something is due or something happens.
    // The browser's idle time meanwhile does the work the frames to come would otherwise wait
    // for, a piece at a time.
    await new Promise(function(resolve) {
      var timer = isFinite(idle_ms) ? setTimeout(done, idle_ms) : 0;
      var idle = 0;
      function work(deadline) {
        idle = 0;
        while (Module["_dicedare_work_ahead"]())
          if (deadline.timeRemaining() < 8) {
            idle = requestIdleCallback(work);
            return;
          }
      }
      if (with_work && typeof requestIdleCallback === "function") idle = requestIdleCallback(work);
      function done() {
        clearTimeout(timer);
        if (idle) cancelIdleCallback(idle);
        idle = 0;
        Module["wakeFrameLoop"] = null;
        resolve();
      }
      Module["wakeFrameLoop"] = done;
    });
  }
  await new Promise(function(resolve) { requestAnimationFrame(resolve); });
  // From here on every frame runs in an animation frame (web/store.js counts on it).
  Module["frameStartedAt"] = performance.now();
});
EM_JS(void, wake_waiting_loop, (), {
  if (Module["wakeFrameLoop"]) Module["wakeFrameLoop"]();
});
EM_JS(bool, store_write_pending, (), {
  return !!(Module["storePending"] && Module["storePending"]());
});
// A frame that flushed waits for the browser's commit, as a desktop frame waits for the file
// on disk, but never long: a commit that has not come in a quarter of a second goes on
// without the frame (web/store.js gives it up as failed if it never comes).
EM_ASYNC_JS(void, store_written, (), {
  await Promise.race([Module["storeSettled"](), new Promise(function(resolve) {
    setTimeout(resolve, 250);
  })]);
});
// clang-format on
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE bool dicedare_work_ahead() {
  return work_during_wait && (*work_during_wait)();
}

void wait_for_animation_frame(double idle_seconds, const std::function<bool()>& work_ahead) {
  // A wait too short to be worth a timer is the next frame.
  const bool idle = idle_seconds > 0.012;
  work_during_wait = idle ? &work_ahead : nullptr;
  next_animation_frame(idle ? idle_seconds * 1000 : 0, idle && work_ahead);
  work_during_wait = nullptr;
}

void wake_frame_loop() {
  wake_waiting_loop();
}

void wait_for_stored_values() {
  if (store_write_pending()) store_written();
}

}  // namespace dicedare
