#include "platform/web/frame_wait.h"

#include <emscripten.h>

namespace dicedare {

namespace {
// clang-format off
EM_ASYNC_JS(void, next_animation_frame, (), {
  // The first call comes right after the first frame is presented; from then on the page
  // keeps what each frame cost, from the animation frame to its present (the last 600 frames),
  // for benchmarks and for anyone looking from the console.
  var now = performance.now();
  if (!Module["firstFrameAt"]) {
    Module["firstFrameAt"] = now;
    Module["frameCosts"] = [];
  } else {
    var costs = Module["frameCosts"];
    costs.push(now - Module["frameStartedAt"]);
    if (costs.length > 600) costs.shift();
  }
  await new Promise(function(resolve) { requestAnimationFrame(resolve); });
  Module["frameStartedAt"] = performance.now();
});
EM_JS(bool, store_write_pending, (), {
  return !!(Module["storePending"] && Module["storePending"]());
});
EM_ASYNC_JS(void, store_written, (), {
  await Module["storeSettled"]();
});
// clang-format on
}  // namespace

void wait_for_animation_frame() {
  next_animation_frame();
}

void wait_for_stored_values() {
  if (store_write_pending()) store_written();
}

}  // namespace dicedare
