#pragma once
// Turns the window's events into the game's input: mouse buttons and touches press and release
// at logical points, the mouse's moves give the hover (the ad on show takes all of it, and every
// key, while it shows); typed and pasted text, the editing keys and the keys that drive the
// controls (Tab, arrows, Enter, Space, Escape) go to the runtime. Of several fingers on the
// screen at once, the first to land is the pointer until it lifts; the others are ignored.

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/runtime.h"
#include "platform/sdl/viewport.h"

namespace dicedare {

class AdService;

// How window positions relate to the scene: CSS pixels (in the page), window points, output
// pixels, the letterbox. The one way between the scene's units and the screen's, both ways:
// the input's, the text input's and the page's elements laid over the scene.
struct PointerSpace {
  int window_w = 0, window_h = 0;  // window size in screen points (mouse coordinates)
  int output_w = 0, output_h = 0;  // renderer output in pixels (larger on high-density screens)
  Viewport viewport;               // the scene within the output
  float scene_w = 0, scene_h = 0;  // logical size of the scene
  // Window points per CSS pixel: in the page the window's points are the canvas's pixels, so
  // this is the pixel ratio the page draws at; 1 on the desktop.
  float points_per_css = 1;

  // Logical point under a mouse position in window points; nullopt outside the scene.
  std::optional<std::pair<float, float>> from_window(float x, float y) const;
  // Logical point under a touch, given as fractions 0..1 of the window.
  std::optional<std::pair<float, float>> from_touch(float fx, float fy) const;
  // Logical point under a position in CSS pixels from the canvas's corner.
  std::optional<std::pair<float, float>> from_css(float x, float y) const;
  // Where a box of the scene (logical top-left corner and size) is, in window points.
  SDL_FRect to_window(const SDL_FRect& scene_box) const;
  // The same in CSS pixels from the canvas's corner.
  SDL_FRect to_css(const SDL_FRect& scene_box) const;
};

class InputRouter {
 public:
  InputRouter(Runtime& runtime, AdService* ads) : runtime_(&runtime), ads_(ads) {}
  // A new run has begun (the game restarted): input goes to it from now on.
  void follow(Runtime& runtime) { runtime_ = &runtime; }

  // Handles one event; returns false for an event that is none of its business, and for a key
  // that did nothing (an Escape with no panel to close leaves fullscreen instead).
  bool handle(const SDL_Event& e, const PointerSpace& space);
  // A tap at a logical point: a press and a release there.
  void tap(float x, float y, const PointerSpace& space);

  // Where pasted text comes from (the clipboard in the window).
  std::function<std::string()> clipboard;

 private:
  // True when the ad on show takes the pointer.
  bool ad_takes(float x, float y, bool down, const PointerSpace& space);
  void press(float x, float y, const PointerSpace& space);
  void release(float x, float y, const PointerSpace& space);
  void point(std::optional<std::pair<float, float>> p);
  bool key(Key k);

  void finger(const SDL_TouchFingerEvent& e, const PointerSpace& space);

  Runtime* runtime_;
  AdService* ads_;
  bool pressed_close_ = false;  // the pointer went down on the ad's close button
  // The finger that is the pointer while it touches the screen. A second hand on the screen
  // (two players reaching for two buttons, a pinch) presses nothing and moves nothing: one
  // control acts per touch, and the held look stays under the finger that pressed it.
  struct Finger {
    SDL_TouchID device;
    SDL_FingerID id;
  };
  std::optional<Finger> finger_;
};

}  // namespace dicedare
