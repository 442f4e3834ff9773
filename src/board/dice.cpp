#include "board/dice.h"

#include "board/roll_rig.h"
#include "board/turns.h"
#include "platform/runtime.h"
#include "presentation/game_sounds.h"

namespace dicedare {

namespace {
constexpr int faces_per_roll = 21;
constexpr float seconds_per_face = 0.05f;
}  // namespace

void Dice::on_start() {
  face_image = self_ref();
  faces = runtime().sprite_folder("DiceSides/");
  show_face(5);
}

void Dice::show_face(int face) {
  // Fewer than six images is a fault of the assets; show what there is.
  if (face >= 0 && static_cast<std::size_t>(face) < faces.size())
    set_image(face_image, faces[static_cast<std::size_t>(face)]);
}

bool Dice::accepts_roll() {
  return !board().game_over && roll_allowed && !turn_in_progress(runtime(), board());
}

void Dice::update() {
  // A dice that takes no tap shows it: it loses its glow and dims (see the renderer).
  if (SceneObject* o = self()) o->touchable = accepts_roll();
}

void Dice::on_touch() {
  if (accepts_roll()) start_routine(roll());
}

Routine Dice::roll() {
  roll_allowed = false;
  ++board().rolls;
  // The tumble is drawn from this moment (the dice's painter reads it from the pose); the faces
  // below keep their own pace.
  if (SceneObject* dice = get(face_image)) {
    dice->look.pose.since = runtime().time();
    dice->look.pose.amplitude = runtime().reduced_motion() ? reduced_motion_amplitude : 1.0f;
  }
  play_cue(runtime(), Cue::Roll);
  int face_index = 0;
  int i = 0;
  do {
    face_index = services().random->range(0, 6);
    // The automation driver may fix the face the roll ends on; the faces before stay random.
    if (i == faces_per_roll - 1)
      if (auto face = roll_rig(runtime()).take()) face_index = *face - 1;
    show_face(face_index);
    co_await seconds(seconds_per_face);
    ++i;
  } while (i < faces_per_roll);
  board().last_roll = face_index + 1;
  end_of_roll();
}

void Dice::end_of_roll() {
  Runtime& rt = runtime();
  switch (rules_.turns) {
    case TurnPolicy::Alternate:
      if (turn == -1)
        move_token(rt, rules_, 2);
      else if (turn == 1)
        move_token(rt, rules_, 1);
      turn = -turn;
      break;
    case TurnPolicy::Pairs: {
      int pair = turn == 1 ? 1 : turn == -1 ? 2 : 0;
      // Once a pair is home its turns are skipped: the pair still on the way rolls every time.
      if (pair != 0 && pair_home(rt, board(), pair) && !pair_home(rt, board(), 3 - pair))
        pair = 3 - pair;
      if (pair != 0) {
        move_token(rt, rules_, 2 * pair - 1);
        move_token(rt, rules_, 2 * pair);
      }
      turn = -turn;
      break;
    }
    case TurnPolicy::Rotate:
      if (turn > max_players) turn = 1;
      move_token(rt, rules_, turn);
      ++turn;
      break;
  }
  roll_allowed = true;
}

}  // namespace dicedare
