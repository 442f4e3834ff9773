/*
 * Three scripts that react to the scene without steering the game. IntroVideo starts a routine
 * that opens the clip, gives it time to get ready, binds it to the image and plays it; from then
 * on update() advances it and passes its texture on. Its player_ is the shared state: while it is
 * null, update() does nothing and a routine that wakes up ends. ButtonClickSound hangs a listener
 * on the scene's buttons at load, and SoundButtonLook reads the sound's pause flag again in every
 * update.
 */
#include "presentation/presentation.h"

#include <filesystem>

#include "platform/audio.h"
#include "platform/runtime.h"
#include "platform/scene.h"

namespace dicedare {

void IntroVideo::on_start() {
  start_routine(play_video());
}

Routine IntroVideo::play_video() {
  VideoService* video = services().video;
  const SceneObject* player = get(video_player);
  // Without a video service or a clip to open, the routine ends here: player_ stays null and the
  // soundtrack is not started either.
  if (!video || !player || !player->video) co_return;
  player_ = video->open(player->video->clip);
  player_->prepare();
  // One chance to get ready; after that the video starts whatever its state.
  if (!player_->prepared()) co_await seconds(1.0f);
  // stop() may have reset player_ during the one-second wait, and everything below dereferences
  // it.
  if (!player_) co_return;  // stopped meanwhile
  bind_image();
  player_->play();
  const SceneObject* music = get(soundtrack);
  if (music && music->audio && services().audio) services().audio->play(*music->audio);
}

void IntroVideo::bind_image() {
  // Set even when no image is found, because update() looks the image up again in each frame.
  bound_ = true;
  SceneObject* image = get(video_image);
  if (!image || !image->raw_image) return;
  image->raw_image->texture = player_->texture();
  if (const SceneObject* player = get(video_player)) image->raw_image->video_object = player->name;
}

void IntroVideo::stop() {
  player_.reset();
  bound_ = false;
  if (SceneObject* image = get(video_image); image && image->raw_image) {
    // The handle came from the player just released, so the image must not keep it. Raising the
    // revision marks the picture as changed, as update() does for each new video picture.
    image->raw_image->texture = 0;
    ++image->raw_image->revision;
  }
}

void IntroVideo::update() {
  if (!player_) return;
  // Read before advance(), so a clip that ends during this step still counts as playing: its last
  // picture raises the revision and one more frame is asked for.
  const bool playing = player_->playing();
  player_->advance(frame_time());
  // The texture may come into being (or change) after binding: a window's renderer can appear
  // after the scene started. The image keeps showing the player's current one.
  if (bound_) {
    SceneObject* image = get(video_image);
    if (image && image->raw_image) {
      image->raw_image->texture = player_->texture();
      if (playing) ++image->raw_image->revision;
    }
  }
  // A playing clip has a new picture for every frame of the display.
  if (playing) wake_in(0);
}

void ButtonClickSound::on_load() {
  // The buttons are gathered once, at load. Each listener calls play_click(), which looks up the
  // source and the pause flag at the moment of the tap.
  for (ObjectRef r : scene().all_buttons())
    if (SceneObject* o = get(r); o && o->button)
      o->button->listeners.push_back([this] { play_click(); });
}

void ButtonClickSound::play_click() {
  // While muted a click is dropped, not kept to burst out when the sound comes back.
  if (runtime().sound_paused()) return;
  const SceneObject* source = get(click_source);
  if (!source || !source->audio || !services().audio) return;
  services().audio->play_once(*source->audio, click_clip, 1.0f);
}

ScriptClass IntroVideo::describe() {
  return ClassBuilder<IntroVideo>("VIDEOOYNAT")
      .field("rawImage", &IntroVideo::video_image, "rawImage")
      .field("videoPlayer", &IntroVideo::video_player, "video")
      .field("audioSource", &IntroVideo::soundtrack, "audio")
      .check([](const IntroVideo& v, const Scene&, CheckReport& r) {
        if (v.video_player.empty()) r.warnings.push_back("videoPlayer is not set: no video plays");
        if (v.video_image.empty())
          r.warnings.push_back("rawImage is not set: the video is not shown");
      })
      .build();
}

ScriptClass ButtonClickSound::describe() {
  return ClassBuilder<ButtonClickSound>("sescalmabuton")
      .field("Ses", &ButtonClickSound::click_source, "audio")
      .field("SesClip", &ButtonClickSound::click_clip)
      .op("SesCalmas", &ButtonClickSound::play_click)
      .check([](const ButtonClickSound& s, const Scene&, CheckReport& r) {
        if (s.click_source.empty()) r.warnings.push_back("Ses is not set: the buttons stay silent");
        const std::string& dir = s.runtime().services().assets_dir;
        std::error_code ec;
        if (s.click_clip.empty())
          r.warnings.push_back("SesClip is not set: the buttons stay silent");
        else if (!std::filesystem::is_regular_file(dir + "/" + s.click_clip, ec))
          r.warnings.push_back("SesClip \"" + s.click_clip +
                               "\" is not a file in the assets folder: the buttons stay silent");
      })
      .build();
}

void SoundButtonLook::update() {
  set_text(button, runtime().sound_paused() ? off : on);
}

ScriptClass SoundButtonLook::describe() {
  return ClassBuilder<SoundButtonLook>("SoundButtonLook")
      .field("button", &SoundButtonLook::button, "label")
      .field("on", &SoundButtonLook::on)
      .field("off", &SoundButtonLook::off)
      .check([](const SoundButtonLook& l, const Scene&, CheckReport& r) {
        if (l.button.empty()) r.errors.push_back("button, the sound button, is not set");
        // Two equal looks would leave the player unable to tell sound on from sound off, hence an
        // error and not a warning.
        if (l.on.empty() || l.off.empty() || l.on == l.off)
          r.errors.push_back("on and off must be two different, non-empty looks");
      })
      .build();
}

void register_presentation_scripts(ScriptRegistry& registry) {
  registry.add(IntroVideo::describe());
  registry.add(ButtonClickSound::describe());
  registry.add(SoundButtonLook::describe());
}

}  // namespace dicedare
