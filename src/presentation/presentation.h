#pragma once
// The presentation pieces that the scenes carry: the intro video that starts when its panel is
// first shown, and the click sound of every button.

#include <memory>
#include <string>

#include "platform/routine.h"
#include "platform/script.h"
#include "platform/video.h"

namespace dicedare {

// Prepares the video of `video_player`, shows it in `video_image` and starts it together with
// `soundtrack`, once in the life of the script, when its object is first visible.
class IntroVideo final : public Script {
 public:
  ObjectRef video_image, video_player, soundtrack;

  void on_start() override;
  // Keeps the video in step with game time.
  void update() override;
  // Lets the clip go (its decoder and its picture) once its screen has closed for good.
  void stop();

  static ScriptClass describe();

 private:
  Routine play_video();
  void bind_image();

  std::unique_ptr<VideoPlayback> player_;
  bool bound_ = false;
};

// Makes every button of the scene, hidden ones included, play `click_clip` on `click_source` when
// tapped.
class ButtonClickSound final : public Script {
 public:
  ObjectRef click_source;
  std::string click_clip;

  void on_load() override;
  // Plays the click once at full volume, over whatever `click_source` plays already.
  void play_click();

  static ScriptClass describe();
};

// Shows on the sound button whether the sound is on or off: its label is `on` or `off`,
// following the global pause flag every frame.
class SoundButtonLook final : public Script {
 public:
  ObjectRef button;
  std::string on, off;

  void on_start() override { update(); }
  void update() override;

  static ScriptClass describe();
};

void register_presentation_scripts(ScriptRegistry& registry);

}  // namespace dicedare
