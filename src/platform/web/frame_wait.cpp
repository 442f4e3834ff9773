#include "platform/web/frame_wait.h"

#include <emscripten.h>

#include <cmath>

namespace dicedare {

namespace {
// clang-format off
EM_ASYNC_JS(void, next_animation_frame, (double idle_ms), {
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
    await new Promise(function(resolve) {
      var timer = isFinite(idle_ms) ? setTimeout(done, idle_ms) : 0;
      function done() {
        clearTimeout(timer);
        Module["wakeFrameLoop"] = null;
        resolve();
      }
      Module["wakeFrameLoop"] = done;
    });
  }
  await new Promise(function(resolve) { requestAnimationFrame(resolve); });
  Module["frameStartedAt"] = performance.now();
});
EM_JS(void, wake_waiting_loop, (), {
  if (Module["wakeFrameLoop"]) Module["wakeFrameLoop"]();
});
EM_JS(bool, store_write_pending, (), {
  return !!(Module["storePending"] && Module["storePending"]());
});
EM_ASYNC_JS(void, store_written, (), {
  await Module["storeSettled"]();
});
// clang-format on
}  // namespace

void wait_for_animation_frame(double idle_seconds) {
  // A wait too short to be worth a timer is the next frame.
  next_animation_frame(idle_seconds > 0.012 ? idle_seconds * 1000 : 0);
}

void wake_frame_loop() {
  wake_waiting_loop();
}

void wait_for_stored_values() {
  if (store_write_pending()) store_written();
}

}  // namespace dicedare
