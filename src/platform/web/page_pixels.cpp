#include "platform/web/page_pixels.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace dicedare {

namespace {

struct PagePixels {
  int asked_w = 0, asked_h = 0;  // the size the window was last given
  int got_w = 0, got_h = 0;      // and the size it took (SDL keeps to its minimum size)
  PointerSpace shown;            // how the last frame lies on the canvas
};

PagePixels& page_pixels() {
  static PagePixels pixels;
  return pixels;
}

}  // namespace

float follow_page_pixels(SDL_Window* window) {
  double css_w = 0, css_h = 0;
  emscripten_get_element_css_size("#canvas", &css_w, &css_h);
  const double device = emscripten_get_device_pixel_ratio();
  const double ratio = std::min(device > 0 ? device : 1.0, max_pixel_ratio);
  if (css_w < 1 || css_h < 1) return static_cast<float>(ratio);  // not laid out yet
  const int w = std::max(1, static_cast<int>(std::lround(css_w * ratio)));
  const int h = std::max(1, static_cast<int>(std::lround(css_h * ratio)));
  PagePixels& p = page_pixels();
  int now_w = 0, now_h = 0;
  SDL_GetWindowSize(window, &now_w, &now_h);
  if (w != p.asked_w || h != p.asked_h || now_w != p.got_w || now_h != p.got_h) {
    // The canvas's pixels follow (SDL sets its width and height), its CSS size stays the
    // page's; a frame of the new size is drawn whole.
    SDL_SetWindowSize(window, w, h);
    p.asked_w = w;
    p.asked_h = h;
    SDL_GetWindowSize(window, &p.got_w, &p.got_h);
  }
  return static_cast<float>(p.got_w / css_w);
}

void show_page_space(const PointerSpace& space) {
  page_pixels().shown = space;
}

}  // namespace dicedare

// A box of the scene (logical units: top-left corner and size, in `box`) in CSS pixels from
// the canvas's corner, written over it.
extern "C" EMSCRIPTEN_KEEPALIVE void dicedare_scene_to_css(float* box) {
  const SDL_FRect r = dicedare::page_pixels().shown.to_css({box[0], box[1], box[2], box[3]});
  box[0] = r.x;
  box[1] = r.y;
  box[2] = r.w;
  box[3] = r.h;
}

// The scene's point under a point in CSS pixels from the canvas's corner (`point`, x and y),
// written over it; false where no scene is beneath (the bars beside it).
extern "C" EMSCRIPTEN_KEEPALIVE bool dicedare_css_to_scene(float* point) {
  const auto p = dicedare::page_pixels().shown.from_css(point[0], point[1]);
  if (!p) return false;
  point[0] = p->first;
  point[1] = p->second;
  return true;
}
