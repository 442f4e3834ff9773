#include "presentation/game_sounds.h"

#include "platform/audio.h"
#include "platform/runtime.h"
#include "platform/scene.h"

namespace dicedare {

namespace {
struct CueClip {
  std::string_view clip;
  float volume;
};

CueClip clip_of(Cue cue) {
  switch (cue) {
    case Cue::Roll: return {"audio/roll.ogg", 0.8f};
    case Cue::Step: return {"audio/step.ogg", 0.45f};
    case Cue::Card: return {"audio/card.ogg", 0.8f};
    case Cue::Done: return {"audio/done.ogg", 0.9f};
    case Cue::NotDone: return {"audio/not_done.ogg", 0.8f};
    case Cue::PowerUp: return {"audio/power_up.ogg", 0.9f};
    case Cue::Win: return {"audio/win.ogg", 1.0f};
  }
  return {};
}
}  // namespace

std::string_view cue_clip(Cue cue) {
  return clip_of(cue).clip;
}

void play_cue(Runtime& rt, Cue cue) {
  Audio* audio = rt.services().audio;
  if (!audio) return;
  // The cues play at their own volume, on no source of the scene.
  static const AudioSourceComp unscaled{};
  const CueClip c = clip_of(cue);
  audio->play_once(unscaled, std::string(c.clip), c.volume);
}

void celebrate(Runtime& rt, ObjectRef where) {
  Scene* scene = rt.scene();
  if (SceneObject* o = scene ? scene->get(where) : nullptr) o->look.celebrate_since = rt.time();
  play_cue(rt, Cue::Win);
}

}  // namespace dicedare
