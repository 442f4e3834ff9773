#pragma once
// The presentation pieces that the scenes carry: the intro video that starts when its panel is
// first shown, and the click sound of every button.

#include <memory>
#include <string>

#include "platform/routine.h"
#include "platform/script.h"
#include "platform/video.h"

namespace dicedare {

// Prepares the video of `videoPlayer`, shows it in `rawImage` and starts it together with
// `audioSource`, once in the life of the script, when its object is first visible.
class VIDEOOYNAT final : public Script {
 public:
  ObjectRef rawImage, videoPlayer, audioSource;

  void on_start() override;
  // Keeps the video in step with game time.
  void update() override;

  static ScriptClass describe();

 private:
  Routine PlayVideo();
  void bind_image();

  std::unique_ptr<VideoPlayback> player_;
  bool bound_ = false;
};

// Makes every button of the scene, hidden ones included, play `SesClip` on `Ses` when tapped.
class sescalmabuton final : public Script {
 public:
  ObjectRef Ses;
  std::string SesClip;

  void on_load() override;
  // Plays the click once at full volume, over whatever `Ses` plays already.
  void SesCalmas();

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
