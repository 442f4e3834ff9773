#include "platform/web/page_driver.h"

#include <emscripten.h>

#include <iostream>
#include <utility>

namespace dicedare {

namespace {
// clang-format off
EM_JS(void, page_scene_shown, (int number), {
  if (Module["sceneShown"]) Module["sceneShown"](number);
});
// clang-format on

PageScriptRunner& page_runner() {
  static PageScriptRunner run;
  return run;
}
}  // namespace

void drive_from_page(PageScriptRunner run) {
  page_runner() = std::move(run);
}

void tell_page_scene(int number) {
  page_scene_shown(number);
}

}  // namespace dicedare

// The driver's exit code: 0 when every expectation held, 1 at the first that failed, 2 for a
// malformed script or no game yet.
extern "C" EMSCRIPTEN_KEEPALIVE int dicedare_script(const char* text) {
  using namespace dicedare;
  if (!page_runner() || !text) return 2;
  const int rc = page_runner()(text);
  std::cout.flush();
  return rc;
}
