#include "platform/web/page_pixels.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace dicedare {

namespace {

// clang-format off
// Whether the canvas's CSS size or the screen's pixel ratio may have changed since the last
// call (true the first time): asking the page for its layout every frame would cost a frame
// more than drawing it. A change wakes the frame loop.
EM_JS(bool, canvas_may_have_resized, (), {
  if (typeof ResizeObserver !== "function") return true;
  if (Module["canvasResized"] === undefined) {
    var changed = function() {
      Module["canvasResized"] = true;
      if (Module["wakeFrameLoop"]) Module["wakeFrameLoop"]();
    };
    // Its device pixels change with the pixel ratio too (zoom, another screen), where the
    // browser can say so.
    var observer = new ResizeObserver(changed);
    try {
      observer.observe(Module["canvas"], { box: "device-pixel-content-box" });
    } catch (e) {
      observer.observe(Module["canvas"]);
    }
    window.addEventListener("resize", changed);
    Module["canvasResized"] = true;
  }
  var resized = Module["canvasResized"];
  Module["canvasResized"] = false;
  return resized;
});
// clang-format on

struct PagePixels {
  int asked_w = 0, asked_h = 0;  // the size the window was last given
  int got_w = 0, got_h = 0;      // and the size it took (SDL keeps to its minimum size)
  float points_per_css = 1;
  int css_w = 0, css_h = 0;  // the canvas's CSS size when last looked up; 0 before
  PointerSpace shown;        // how the last frame lies on the canvas
};

PagePixels& page_pixels() {
  static PagePixels pixels;
  return pixels;
}

}  // namespace

float follow_page_pixels(SDL_Window* window) {
  PagePixels& p = page_pixels();
  int now_w = 0, now_h = 0;
  SDL_GetWindowSize(window, &now_w, &now_h);
  // SDL's own handling of the page's resize sizes the window too, to the CSS size.
  if (!canvas_may_have_resized() && now_w == p.got_w && now_h == p.got_h) return p.points_per_css;
  double css_w = 0, css_h = 0;
  emscripten_get_element_css_size("#canvas", &css_w, &css_h);
  const double device = emscripten_get_device_pixel_ratio();
  const double ratio = std::min(device > 0 ? device : 1.0, max_pixel_ratio);
  if (css_w < 1 || css_h < 1) {  // not laid out yet
    p.got_w = -1;                // looked at again next frame
    return static_cast<float>(ratio);
  }
  p.css_w = static_cast<int>(std::lround(css_w));
  p.css_h = static_cast<int>(std::lround(css_h));
  const int w = std::max(1, static_cast<int>(std::lround(css_w * ratio)));
  const int h = std::max(1, static_cast<int>(std::lround(css_h * ratio)));
  if (w != p.asked_w || h != p.asked_h || now_w != p.got_w || now_h != p.got_h) {
    // The canvas's pixels follow (SDL sets its width and height), its CSS size stays the
    // page's; a frame of the new size is drawn whole.
    SDL_SetWindowSize(window, w, h);
    p.asked_w = w;
    p.asked_h = h;
    SDL_GetWindowSize(window, &p.got_w, &p.got_h);
  }
  p.points_per_css = static_cast<float>(p.got_w / css_w);
  return p.points_per_css;
}

void show_page_space(const PointerSpace& space) {
  page_pixels().shown = space;
}

void page_css_size(SDL_Window* window, int& w, int& h) {
  const PagePixels& p = page_pixels();
  SDL_GetWindowSize(window, &w, &h);
  if (p.css_w > 0 && p.css_h > 0 && w == p.got_w && h == p.got_h) {
    w = p.css_w;
    h = p.css_h;
    return;
  }
  // SDL sized the window itself (the page was resized): the canvas's CSS size now.
  double css_w = 0, css_h = 0;
  emscripten_get_element_css_size("#canvas", &css_w, &css_h);
  if (css_w >= 1 && css_h >= 1) {
    w = static_cast<int>(std::lround(css_w));
    h = static_cast<int>(std::lround(css_h));
  }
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
