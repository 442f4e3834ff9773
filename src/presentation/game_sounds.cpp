/*
 * Ties each cue to a clip path and a volume and plays it through the run's audio service, when
 * there is one. prepare_cues() hands the paths over ahead of play, play_cue() starts one clip, and
 * celebrate() also stamps the game time on a scene object. All of them look the clip up in
 * clip_of(), so the path prepared is the path played.
 */
#include "presentation/game_sounds.h"

#include <string>

#include "platform/audio.h"
#include "platform/runtime.h"
#include "platform/scene.h"

namespace dicedare {

namespace {
struct CueClip {
  std::string clip;
  float volume;
};

// Kept as strings once, so that playing a cue allocates nothing.
const CueClip& clip_of(Cue cue) {
  static const CueClip roll{"audio/roll.ogg", 0.8f}, step{"audio/step.ogg", 0.45f},
      card{"audio/card.ogg", 0.8f}, done{"audio/done.ogg", 0.9f},
      not_done{"audio/not_done.ogg", 0.8f}, power_up{"audio/power_up.ogg", 0.9f},
      win{"audio/win.ogg", 1.0f};
  switch (cue) {
    case Cue::Roll: return roll;
    case Cue::Step: return step;
    case Cue::Card: return card;
    case Cue::Done: return done;
    case Cue::NotDone: return not_done;
    case Cue::PowerUp: return power_up;
    case Cue::Win: return win;
  }
  // Reached only by a value outside the enumerators: the function returns a reference, so it has
  // to name some clip.
  return win;
}
}  // namespace

std::string_view cue_clip(Cue cue) {
  return clip_of(cue).clip;
}

void prepare_cues(Runtime& rt) {
  Audio* audio = rt.services().audio;
  if (!audio) return;
  for (Cue cue : {Cue::Roll, Cue::Step, Cue::Card, Cue::Done, Cue::NotDone, Cue::PowerUp, Cue::Win})
    audio->prepare(clip_of(cue).clip);
}

void play_cue(Runtime& rt, Cue cue) {
  Audio* audio = rt.services().audio;
  if (!audio) return;
  // The cues play at their own volume, on no source of the scene.
  static const AudioSourceComp unscaled{};
  const CueClip& c = clip_of(cue);
  audio->play_once(unscaled, c.clip, c.volume);
}

void celebrate(Runtime& rt, ObjectRef where) {
  Scene* scene = rt.scene();
  // With no scene, or a `where` that finds no object, only the stamp is skipped; the win sound
  // still plays.
  if (SceneObject* o = scene ? scene->get(where) : nullptr) o->look.celebrate_since = rt.time();
  play_cue(rt, Cue::Win);
}

}  // namespace dicedare
