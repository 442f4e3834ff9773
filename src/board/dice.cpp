#include "board/dice.h"

#include <nlohmann/json.hpp>

#include "board/basic_board.h"
#include "board/four_player_board.h"
#include "board/roll_rig.h"
#include "board/turns.h"
#include "board/two_player_board.h"
#include "platform/runtime.h"
#include "presentation/game_sounds.h"

namespace dicedare {

namespace {
constexpr int faces_per_roll = 21;
constexpr float seconds_per_face = 0.05f;
}  // namespace

void DiceBase::on_start() {
  face_image = self_ref();
  faces = runtime().sprite_folder("DiceSides/");
  show_face(5);
}

void DiceBase::show_face(int face) {
  // Fewer than six images is a fault of the assets; show what there is.
  if (face >= 0 && static_cast<std::size_t>(face) < faces.size())
    set_image(face_image, faces[static_cast<std::size_t>(face)]);
}

bool DiceBase::accepts_roll() {
  return !board().game_over && roll_allowed && !turn_in_progress(runtime(), board());
}

void DiceBase::update() {
  // A dice that takes no tap shows it: it loses its glow and dims (see the renderer).
  if (SceneObject* o = self()) o->touchable = accepts_roll();
}

void DiceBase::on_touch() {
  if (accepts_roll()) start_routine(roll());
}

Routine DiceBase::roll() {
  roll_allowed = false;
  // The tumble is drawn from this moment; the faces below keep their own pace.
  if (SceneObject* dice = get(face_image)) dice->look.spin_since = runtime().time();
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

BoardState& TwoPlayerDice::board() {
  return runtime().shared<TwoPlayerState>();
}

void TwoPlayerDice::end_of_roll() {
  if (turn == -1)
    TwoPlayerBoard::move_player(runtime(), 2);
  else if (turn == 1)
    TwoPlayerBoard::move_player(runtime(), 1);
  roll_allowed = true;
  turn = -turn;
}

ScriptClass TwoPlayerDice::describe() {
  return describe_dice<TwoPlayerDice>("sıng2dice").build();
}

BoardState& FourPlayerDice::board() {
  return runtime().shared<FourPlayerState>();
}

void FourPlayerDice::end_of_roll() {
  int pair = turn == 1 ? 1 : turn == -1 ? 2 : 0;
  // Once a pair is home its turns are skipped: the pair still on the way rolls every time.
  if (pair != 0 && FourPlayerBoard::pair_home(runtime(), pair) &&
      !FourPlayerBoard::pair_home(runtime(), 3 - pair))
    pair = 3 - pair;
  if (pair == 1) {
    FourPlayerBoard::move_player(runtime(), 1);
    FourPlayerBoard::move_player(runtime(), 2);
  } else if (pair == 2) {
    FourPlayerBoard::move_player(runtime(), 3);
    FourPlayerBoard::move_player(runtime(), 4);
  }
  roll_allowed = true;
  turn = -turn;
}

ScriptClass FourPlayerDice::describe() {
  return describe_dice<FourPlayerDice>("s4dıce").build();
}

BoardState& BasicBoardDice::board() {
  return runtime().shared<BasicBoardState>();
}

void BasicBoardDice::end_of_roll() {
  if (turn > max_players) turn = 1;
  BasicBoard::move_player(runtime(), turn);
  roll_allowed = true;
  ++turn;
}

ScriptClass BasicBoardDice::describe() {
  return describe_dice<BasicBoardDice>("Dice")
      .field("maxPlayers", &BasicBoardDice::max_players)
      .check([](const BasicBoardDice& d, const Scene&, CheckReport& r) {
        if (d.max_players < 1 || d.max_players > 4)
          r.errors.push_back("maxPlayers must be 1 to 4, not " + std::to_string(d.max_players));
      })
      .build();
}

}  // namespace dicedare
