// The page's port of the window backend: a canvas whose frames the browser paces, presented
// area by area from the software renderer's frame buffer; sound on the page's one thread, its
// audio context resting while nothing sounds.

#include "platform/sdl/port.h"

#include <SDL.h>
#include <emscripten.h>

#include <string>
#include <string_view>

#include "platform/sdl/renderer_choice.h"
#include "platform/web/canvas_present.h"
#include "platform/web/frame_wait.h"
#include "platform/web/page_pixels.h"

namespace dicedare {

namespace {
// clang-format off
// The page mixes its sound on the main thread, buffer by buffer, silence included: with
// nothing sounding for a while its audio context is suspended, and the next sound resumes it.
// Before the first tap the context waits for that gesture, as the browser wants.
EM_JS(void, page_audio_running, (bool on), {
  var audio = Module["SDL2"] && Module["SDL2"].audioContext;
  if (!audio || !Module["audioUnlocked"] && audio.state !== "running") return;
  Module["audioUnlocked"] = true;
  if (on && audio.state === "suspended") audio.resume();
  if (!on && audio.state === "running") audio.suspend();
});
// The page's language follows the game's: its words and its screen readers go with it.
EM_JS(void, name_page_language, (const char* tag), {
  document.documentElement.lang = UTF8ToString(tag);
});
// What the page found its WebGL to be (web/main.js), as the browser names the renderer: empty
// without one.
EM_JS(void, page_webgl_renderer, (char* out, int size), {
  stringToUTF8(String(Module["webglRenderer"] || ""), out, size);
});
// clang-format on
}  // namespace

Uint32 port_window_flags() {
  // No SDL_WINDOW_ALLOW_HIGHDPI: SDL's software frame buffer in the page is as large as the
  // window's size in points, whatever the pixel ratio. The window's points are made the canvas's
  // pixels instead (port_follow_screen), so both renderers draw at the screen's density.
  return 0;
}

bool port_gpu_present(std::string& why) {
  // A phone's GPU draws the whole frame for next to nothing; a WebGL that the browser
  // rasterises in software (SwiftShader, llvmpipe: no GPU, or one it will not use) costs more
  // than the software renderer, and reads every frame back.
  char name[256] = "";
  page_webgl_renderer(name, sizeof name);
  if (!*name) {
    why = "no WebGL";
    return false;
  }
  if (software_gl_name(name)) {
    why = std::string("the WebGL is ") + name;
    return false;
  }
  return true;
}

float port_follow_screen(SDL_Window* window) {
  return follow_page_pixels(window);
}

void port_space_shown(const PointerSpace& space) {
  show_page_space(space);
}

void port_first_frame_shown(SDL_Window*, const std::string&) {
  // The page shows the site's icon, named by the page itself.
}

void port_language(std::string_view tag) {
  name_page_language(std::string(tag).c_str());
}

bool port_phone_layouts() {
  return true;
}

void port_css_size(SDL_Window* window, int& w, int& h) {
  page_css_size(window, w, h);
}

void wait_for_frame(const FrameWait& wait) {
  // The browser paces the frames; while the picture stays still the loop sleeps with no
  // animation frame requested until input or the next moment something is due.
  wait_for_animation_frame(wait.idle, wait.work_ahead);
}

void wake_frame_wait() {
  wake_frame_loop();
}

void wait_until_stored() {
  // As on the desktop, where a flush returns once the file is on disk, a frame that flushed
  // shows only after the browser has committed the values.
  wait_for_stored_values();
}

bool presents_changes_only(SDL_Renderer* renderer) {
  // The page's software frame buffer keeps its picture between frames.
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && std::string_view(info.name) == "software";
}

bool present_changes(SDL_Renderer* renderer, bool whole, std::span<const SDL_Rect> areas) {
  // A whole frame goes the same way as a part: SDL's own present converts every pixel in
  // script, which costs a first frame several milliseconds.
  if (whole) {
    int w = 0, h = 0;
    return SDL_GetRendererOutputSize(renderer, &w, &h) == 0 &&
           present_area(renderer, SDL_Rect{0, 0, w, h});
  }
  bool shown = true;
  for (const SDL_Rect& area : areas) shown = shown && present_area(renderer, area);
  return shown;
}

bool sound_on_threads() {
  return false;
}

void sound_sounding(bool sounding) {
  page_audio_running(sounding);
}

}  // namespace dicedare
