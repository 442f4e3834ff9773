// What the player is told about the store: a small note in a corner, over everything but an
// ad, while progress cannot be saved; a dialog when another game already holds the folder.

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/sdl/backend.h"
#include "platform/sdl/looks.h"

namespace dicedare {

void draw_unsaved_notice(Canvas& c, std::string_view text, float scene_w, float scene_h) {
  const float h = std::clamp(scene_h * 0.04f, 20.0f, 34.0f);
  const float size = h * 0.5f;
  const float dot = h * 0.3f;
  const float w = h * 0.45f + dot + h * 0.3f + c.text_width(text, size, false) + h * 0.5f;
  const Box b{std::min(12.0f, scene_w * 0.01f), scene_h - h - std::min(12.0f, scene_h * 0.015f), w,
              h};
  Picture note;
  note.fill({0, 0, b.w, b.h}, b.h / 2, {34, 30, 48, 200})
      .fill({h * 0.45f, (h - dot) / 2, dot, dot}, dot / 2, palette::accent);
  c.draw(note, b.x, b.y);
  c.text_at(b.x + h * 0.45f + dot + h * 0.3f, b.cy(), text, size, false, {255, 255, 255, 230});
}

void show_start_refused(const std::string& message) {
  // With video started the dialog is the display's own (X11, Wayland); without, SDL only tries
  // outside helpers.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Dice & Dare", message.c_str(), nullptr);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace dicedare
