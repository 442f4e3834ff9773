#include "platform/sdl/input.h"

#include "platform/ads.h"
#include "platform/runtime.h"
#include "platform/sdl/looks.h"

namespace dicedare {

std::optional<std::pair<float, float>> PointerSpace::from_window(float x, float y) const {
  if (window_w <= 0 || window_h <= 0) return std::nullopt;
  return viewport.to_logical(x * output_w / window_w, y * output_h / window_h);
}

std::optional<std::pair<float, float>> PointerSpace::from_touch(float fx, float fy) const {
  return viewport.to_logical(fx * output_w, fy * output_h);
}

void InputRouter::tap(float x, float y, const PointerSpace&) {
  player_tap(*runtime_, ads_, x, y);
}

bool InputRouter::handle(const SDL_Event& e, const PointerSpace& space) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: {
      // Touches arrive as touches; the mouse events SDL makes up for them are dropped.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      if (auto p =
              space.from_window(static_cast<float>(e.button.x), static_cast<float>(e.button.y)))
        tap(p->first, p->second, space);
      return true;
    }
    case SDL_FINGERDOWN: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
      if (auto p = space.from_touch(e.tfinger.x, e.tfinger.y)) tap(p->first, p->second, space);
      return true;
    }
    case SDL_TEXTINPUT: runtime_->text_input(e.text.text); return true;
    case SDL_TEXTEDITING: runtime_->set_composition(e.edit.text); return true;
    case SDL_KEYDOWN: {
      const SDL_Keycode k = e.key.keysym.sym;
      const bool command = (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
      if (command && k == SDLK_v) {
        if (clipboard) runtime_->text_input(clipboard());
        return true;
      }
      switch (k) {
        case SDLK_BACKSPACE: runtime_->key(Key::Backspace); return true;
        case SDLK_DELETE: runtime_->key(Key::Delete); return true;
        case SDLK_LEFT: runtime_->key(Key::Left); return true;
        case SDLK_RIGHT: runtime_->key(Key::Right); return true;
        case SDLK_HOME: runtime_->key(Key::Home); return true;
        case SDLK_END: runtime_->key(Key::End); return true;
        default: return false;
      }
    }
    default: return false;
  }
}

}  // namespace dicedare
