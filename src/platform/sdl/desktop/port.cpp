// The desktop port of the window backend: a window of the desktop's, paced by the frame loop
// in SDL's own event wait; on the software renderer presented area by area, else whole; sound
// on threads of its own.

#include "platform/sdl/port.h"

#include <SDL.h>

#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene.h"
#include "platform/sdl/png_io.h"
#include "platform/sdl/renderer_choice.h"
#include "platform/session.h"

namespace dicedare {

Uint32 port_window_flags() {
  // Drawn at the screen's own density: on a high-density screen the output is larger than the
  // window's size in points.
  return SDL_WINDOW_ALLOW_HIGHDPI;
}

namespace {

// Text input is on while an input field has the keyboard, with the IME's window beside it.
class TextInputFollower final : public ControlFollower {
 public:
  explicit TextInputFollower(Session& session) : session_(session) {}
  ~TextInputFollower() override {
    if (!typing_in_.empty()) SDL_StopTextInput();
  }
  TextInputFollower(const TextInputFollower&) = delete;
  TextInputFollower& operator=(const TextInputFollower&) = delete;

  void follow(const PointerSpace& space) override {
    const Runtime& runtime = session_.runtime();
    const Scene* scene = runtime.scene();
    const ObjectRef focus = runtime.focused();
    const SceneObject* field = scene ? scene->get(focus) : nullptr;
    if (field && !field->input) field = nullptr;
    if (!field) {
      if (!typing_in_.empty()) SDL_StopTextInput();
      typing_in_ = {};
      return;
    }
    if (focus == typing_in_) return;
    const SDL_FRect box =
        space.to_window({field->position.x - field->width / 2,
                         field->position.y - field->height / 2, field->width, field->height});
    SDL_Rect r{static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.w),
               static_cast<int>(box.h)};
    SDL_SetTextInputRect(&r);
    if (typing_in_.empty()) SDL_StartTextInput();
    typing_in_ = focus;
  }

 private:
  Session& session_;
  ObjectRef typing_in_;  // the field text input is on for
};

}  // namespace

std::unique_ptr<ControlFollower> make_control_follower(Session& session) {
  return std::make_unique<TextInputFollower>(session);
}

void port_first_frame_shown(SDL_Window* window, const std::string& assets_dir) {
  const std::string file = assets_dir + "/icons/dicedare.png";
  std::string error;
  if (SurfacePtr icon = read_png(file, error)) {
    SDL_SetWindowIcon(window, icon.get());
  } else {
    std::cerr << "dicedare: warning: no window icon (" << file << ": " << error << ")\n";
  }
}

void port_language(std::string_view) {
  // A window has no language of its own to name.
}

bool port_gpu_present(std::string& why) {
  return desktop_gpu_present(why);
}

float port_follow_screen(SDL_Window*) {
  return 1;
}

void port_space_shown(const PointerSpace&) {
  // Nothing of the desktop's lies over the scene.
}

bool port_phone_layouts() {
  return false;
}

void port_css_size(SDL_Window* window, int& w, int& h) {
  SDL_GetWindowSize(window, &w, &h);
}

void wait_for_frame(const FrameWait& wait) {
  // While something moves, the rest of the display's frame; else until something is due or
  // input comes.
  if (wait.idle <= 0) {
    if (wait.spent < wait.frame_budget - 0.001) wait.sleep(wait.frame_budget - wait.spent, false);
  } else {
    wait.sleep(wait.idle, true);
  }
}

void wake_frame_wait() {
  // The loop's event wait wakes for the event the window posts with it.
}

void wait_until_stored() {
  // A flush returns once the file is on disk.
}

bool presents_changes_only(SDL_Renderer* renderer) {
  // SDL's software renderer draws straight into the window's frame buffer (an MIT-SHM image on
  // X11), which keeps its picture between frames; only the areas that changed need drawing and
  // sending to the window system. A hardware renderer's back buffer is undefined after a
  // present, so it draws whole frames.
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && std::string_view(info.name) == "software" &&
         SDL_RenderGetWindow(renderer) != nullptr;
}

bool present_changes(SDL_Renderer* renderer, bool whole, std::span<const SDL_Rect> areas) {
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  // A surface of the old size (the window was resized and SDL has not made the new one yet)
  // refuses the update: the caller then draws the next frame whole.
  if (!window || SDL_RenderFlush(renderer) != 0) return false;
  if (whole) return SDL_UpdateWindowSurface(window) == 0;
  if (areas.empty()) return true;
  return SDL_UpdateWindowSurfaceRects(window, areas.data(), static_cast<int>(areas.size())) == 0;
}

bool sound_on_threads() {
  return true;
}

void sound_sounding(bool) {
  // The sound closes its device itself after a silence (sdl_audio.cpp).
}

}  // namespace dicedare
