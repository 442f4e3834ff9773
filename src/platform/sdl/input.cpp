/*
 * Converts positions between window points, touch fractions, CSS pixels and the scene's logical
 * units, and turns SDL events into calls on the run. handle() sorts the events; mouse buttons and
 * fingers first update the hover through point(), then go through press() or release(), which ask
 * ad_takes() whether a showing ad keeps them. Keys pass a similar check in key(). The router
 * remembers two things between events: which finger is the pointer, and whether the last press
 * landed on the ad's close button.
 */
#include "platform/sdl/input.h"

#include "platform/ads.h"
#include "platform/runtime.h"
#include "platform/sdl/looks.h"

namespace dicedare {

std::optional<std::pair<float, float>> PointerSpace::from_window(float x, float y) const {
  if (window_w <= 0 || window_h <= 0) return std::nullopt;
  // Mouse positions come in window points but the viewport works in output pixels: with an
  // 800-point window and a 1600-pixel output, x = 100 becomes 200. The check above keeps a window
  // without size from dividing by zero.
  return viewport.to_logical(x * output_w / window_w, y * output_h / window_h);
}

std::optional<std::pair<float, float>> PointerSpace::from_touch(float fx, float fy) const {
  return viewport.to_logical(fx * output_w, fy * output_h);
}

std::optional<std::pair<float, float>> PointerSpace::from_css(float x, float y) const {
  return from_window(x * points_per_css, y * points_per_css);
}

SDL_FRect PointerSpace::to_window(const SDL_FRect& b) const {
  if (output_w <= 0 || output_h <= 0) return {0, 0, 0, 0};
  const float kx = float(window_w) / float(output_w), ky = float(window_h) / float(output_h);
  const Viewport& v = viewport;
  // Undoes from_window(): with v.x = 100, scale 2 and kx = 0.5, a box at x = 50 lands at (100 + 50
  // * 2) * 0.5 = 100 points.
  return {(v.x + b.x * v.scale) * kx, (v.y + b.y * v.scale) * ky, b.w * v.scale * kx,
          b.h * v.scale * ky};
}

SDL_FRect PointerSpace::to_css(const SDL_FRect& b) const {
  const SDL_FRect w = to_window(b);
  // A ratio of zero or less counts as 1, so the division stays valid.
  const float k = points_per_css > 0 ? points_per_css : 1;
  return {w.x / k, w.y / k, w.w / k, w.h / k};
}

bool InputRouter::ad_takes(float x, float y, bool down, const PointerSpace& space) {
  if (!ads_) return false;
  const AdOverlay ad = ads_->overlay();
  if (!ad.showing) {
    // Forgets the press once no ad shows, so that it cannot count towards closing a later one.
    pressed_close_ = false;
    return false;
  }
  // The ad covers the scene: nothing beneath it gets the pointer. Its close button acts on a
  // release that follows a press on it.
  const bool on_close =
      ad.can_close && ad_layout(space.scene_w, space.scene_h).close.contains(x, y);
  if (down) {
    pressed_close_ = on_close;
  } else {
    if (on_close && pressed_close_) ads_->close_overlay();
    // Each release ends the press, wherever it lands: pressing the button, letting go elsewhere
    // and then releasing over it does not close the ad.
    pressed_close_ = false;
  }
  return true;
}

void InputRouter::press(float x, float y, const PointerSpace& space) {
  if (!ad_takes(x, y, true, space)) runtime_->pointer_down(x, y);
}

void InputRouter::release(float x, float y, const PointerSpace& space) {
  if (!ad_takes(x, y, false, space)) runtime_->pointer_up(x, y);
}

void InputRouter::tap(float x, float y, const PointerSpace& space) {
  press(x, y, space);
  release(x, y, space);
}

void InputRouter::point(std::optional<std::pair<float, float>> p) {
  if (p)
    runtime_->pointer_at(p->first, p->second);
  else
    runtime_->pointer_gone();
}

void InputRouter::finger(const SDL_TouchFingerEvent& e, const PointerSpace& space) {
  const Uint32 type = e.type;
  // Ids are compared together with their device, since two touch devices may use the same finger
  // id. When the owning finger lifts, another still resting on the screen does not take over: its
  // moves find no owner and are dropped until some finger lands anew.
  const bool owner = finger_ && finger_->device == e.touchId && finger_->id == e.fingerId;
  if (type == SDL_FINGERDOWN && !finger_)
    finger_ = Finger{e.touchId, e.fingerId};
  else if (!owner)
    return;  // another finger is the pointer
  auto p = space.from_touch(e.x, e.y);
  point(p);
  // A touch outside the scene (on the bars) counts as a touch on nothing.
  const auto at = p.value_or(std::pair<float, float>{-1, -1});
  if (type == SDL_FINGERDOWN) press(at.first, at.second, space);
  if (type == SDL_FINGERUP) {
    finger_.reset();
    release(at.first, at.second, space);
    runtime_->pointer_gone();  // a finger that has lifted hovers over nothing
  }
}

bool InputRouter::key(Key k) {
  if (ads_) {
    const AdOverlay ad = ads_->overlay();
    if (ad.showing) {
      if (k == Key::Escape && ad.can_close) ads_->close_overlay();
      // Counts as handled even when the key did nothing, so an Escape on an ad that cannot close
      // yet is not taken by the caller as unused.
      return true;  // the scene under the ad hears no keys
    }
  }
  return runtime_->key(k);
}

bool InputRouter::handle(const SDL_Event& e, const PointerSpace& space) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as touches; the mouse events SDL makes up for them are dropped.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      auto p = space.from_window(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      point(p);
      // A press outside the scene (on the bars) counts as a press on nothing.
      const auto at = p.value_or(std::pair<float, float>{-1, -1});
      if (e.type == SDL_MOUSEBUTTONDOWN)
        press(at.first, at.second, space);
      else
        release(at.first, at.second, space);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      point(space.from_window(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return true;
    case SDL_WINDOWEVENT:
      // Other window events return false, leaving them to the caller.
      if (e.window.event != SDL_WINDOWEVENT_LEAVE) return false;
      runtime_->pointer_gone();
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      // Touches that SDL makes up from the mouse are dropped, as the mouse events already act;
      // otherwise one click would press twice.
      if (e.tfinger.touchId != SDL_MOUSE_TOUCHID) finger(e.tfinger, space);
      return true;
    case SDL_TEXTINPUT: runtime_->text_input(e.text.text); return true;
    case SDL_TEXTEDITING: runtime_->set_composition(e.edit.text); return true;
    case SDL_KEYDOWN: {
      const SDL_Keycode k = e.key.keysym.sym;
      const bool command = (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
      // Caught before the switch and reported as handled even when no clipboard source is set.
      if (command && k == SDLK_v) {
        if (clipboard) runtime_->text_input(clipboard());
        return true;
      }
      switch (k) {
        case SDLK_BACKSPACE: return key(Key::Backspace);
        case SDLK_DELETE: return key(Key::Delete);
        case SDLK_LEFT: return key(Key::Left);
        case SDLK_RIGHT: return key(Key::Right);
        case SDLK_UP: return key(Key::Up);
        case SDLK_DOWN: return key(Key::Down);
        case SDLK_HOME: return key(Key::Home);
        case SDLK_END: return key(Key::End);
        case SDLK_TAB: return key((e.key.keysym.mod & KMOD_SHIFT) ? Key::BackTab : Key::Tab);
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return key(Key::Enter);
        case SDLK_SPACE: return key(Key::Space);
        case SDLK_ESCAPE: return key(Key::Escape);
        default: return false;
      }
    }
    default: return false;
  }
}

}  // namespace dicedare
