#include "platform/web/frame_wait.h"

#include <emscripten.h>

namespace dicedare {

namespace {
// clang-format off
EM_ASYNC_JS(void, next_animation_frame, (), {
  await new Promise(function(resolve) { requestAnimationFrame(resolve); });
});
// clang-format on
}  // namespace

void wait_for_animation_frame() {
  next_animation_frame();
}

}  // namespace dicedare
