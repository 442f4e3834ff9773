#include "platform/web/page_driver.h"

#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <utility>

#include "platform/scene.h"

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
PageGame& page_game() {
  static PageGame game;
  return game;
}
}  // namespace

void drive_from_page(PageScriptRunner run) {
  page_runner() = std::move(run);
}

void tell_page_scene(int number) {
  page_scene_shown(number);
}

void serve_page(PageGame game) {
  page_game() = std::move(game);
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

// Whether a control that a tap would reach lies in the rectangle from (x0, y0) to (x1, y1), in
// CSS pixels of a canvas `width` x `height` that shows the scene letterboxed: the page keeps
// its full-screen button off the controls. 1 when one does, 0 when none, -1 with no game yet.
extern "C" EMSCRIPTEN_KEEPALIVE int dicedare_controls_in(float x0, float y0, float x1, float y1,
                                                         float width, float height) {
  using namespace dicedare;
  const Scene* s = page_game().scene ? page_game().scene() : nullptr;
  if (!s || width <= 0 || height <= 0 || s->width() <= 0 || s->height() <= 0) return -1;
  const float scale = std::min(width / s->width(), height / s->height());
  const float ox = (width - s->width() * scale) / 2, oy = (height - s->height() * scale) / 2;
  const float ux0 = (x0 - ox) / scale, uy0 = (y0 - oy) / scale;
  const float ux1 = (x1 - ox) / scale, uy1 = (y1 - oy) / scale;
  const auto& objects = s->objects();
  for (std::uint32_t i = 0; i < objects.size(); ++i) {
    const SceneObject& o = objects[i];
    if (!(o.button || o.input || o.touchable) || !s->visible(i)) continue;
    const float hw = o.width / 2, hh = o.height / 2;
    if (o.position.x + hw <= ux0 || o.position.x - hw >= ux1 || o.position.y + hh <= uy0 ||
        o.position.y - hh >= uy1)
      continue;
    // Only what a tap reaches: a control under a modal panel's backdrop is out of play.
    if (s->hit_test(o.position.x, o.position.y) == s->ref(i)) return 1;
  }
  return 0;
}

// The browser's prefers-reduced-motion changed: pieces make less of their motion (1) or all (0).
extern "C" EMSCRIPTEN_KEEPALIVE void dicedare_reduced_motion(int on) {
  if (dicedare::page_game().reduce_motion) dicedare::page_game().reduce_motion(on != 0);
}
