#pragma once
// Everything one frame shows: the scene, the controls under the pointer and in focus, the game
// time, the ad on show and the store's notice.

#include "platform/ads.h"
#include "platform/object.h"
#include "platform/system_texts.h"

namespace dicedare {

class Scene;
class SpriteTable;
class Runtime;

struct FrameView {
  const Scene* scene = nullptr;
  const SpriteTable* sprites = nullptr;
  ObjectRef focused;    // the input field that has the keyboard
  ObjectRef hovered;    // the control under the mouse
  ObjectRef held;       // the control pressed and not yet released
  ObjectRef key_focus;  // the control in the keyboard's focus ring
  double time = 0;      // game time in seconds, for the caret's blink and gentle motion
  AdOverlay ad;
  bool unsaved = false;      // the store cannot write: a small notice says progress is not saved
  bool closing = false;      // the game closes: the notice says what could not be saved
  SystemTexts texts;         // what the ad and that notice say, in the current language
  bool raw_textures = true;  // raw images show their textures (made on the same renderer)
};

FrameView frame_view(const Runtime& runtime, const AdService* ads);

}  // namespace dicedare
