#include "board/dice.h"

#include <nlohmann/json.hpp>

#include "board/basic_board.h"
#include "board/single2.h"
#include "board/single4.h"
#include "board/turns.h"
#include "platform/runtime.h"
#include "presentation/game_sounds.h"

namespace dicedare {

namespace {
constexpr int faces_per_roll = 21;
constexpr float seconds_per_face = 0.05f;
}  // namespace

void DiceBase::on_start() {
  rend = self_ref();
  diceSides = runtime().sprite_folder("DiceSides/");
  show_face(5);
}

void DiceBase::show_face(int face) {
  // Fewer than six images is a fault of the assets; show what there is.
  if (face >= 0 && static_cast<std::size_t>(face) < diceSides.size())
    set_image(rend, diceSides[static_cast<std::size_t>(face)]);
}

bool DiceBase::accepts_roll() {
  return !board().gameOver && rollAllowed && !turn_in_progress(runtime(), board());
}

void DiceBase::update() {
  // A dice that takes no tap shows it: it loses its glow and dims (see the renderer).
  if (SceneObject* o = self()) o->touchable = accepts_roll();
}

void DiceBase::on_touch() {
  if (accepts_roll()) start_routine(RollTheDice());
}

Routine DiceBase::RollTheDice() {
  rollAllowed = false;
  // The tumble is drawn from this moment; the faces below keep their own pace.
  if (SceneObject* dice = get(rend)) dice->look.spin_since = runtime().time();
  play_cue(runtime(), Cue::Roll);
  int randomDiceSide = 0;
  int i = 0;
  do {
    randomDiceSide = services().random->range(0, 6);
    // The automation driver may fix the face the roll ends on; the faces before stay random.
    if (i == faces_per_roll - 1)
      if (auto face = runtime().rig().take()) randomDiceSide = *face - 1;
    show_face(randomDiceSide);
    co_await seconds(seconds_per_face);
    ++i;
  } while (i < faces_per_roll);
  board().diceSideThrown = randomDiceSide + 1;
  end_of_roll();
}

BoardState& sıng2dice::board() {
  return runtime().shared<Sıngle2State>();
}

void sıng2dice::end_of_roll() {
  if (whosTurn == -1)
    sıngle2::MovePlayer(runtime(), 2);
  else if (whosTurn == 1)
    sıngle2::MovePlayer(runtime(), 1);
  rollAllowed = true;
  whosTurn = -whosTurn;
}

ScriptClass sıng2dice::describe() {
  return describe_dice<sıng2dice>("sıng2dice").build();
}

BoardState& s4dıce::board() {
  return runtime().shared<Sıngle4State>();
}

void s4dıce::end_of_roll() {
  int pair = whosTurn == 1 ? 1 : whosTurn == -1 ? 2 : 0;
  // Once a pair is home its turns are skipped: the pair still on the way rolls every time.
  if (pair != 0 && sıngle4gc::pair_home(runtime(), pair) &&
      !sıngle4gc::pair_home(runtime(), 3 - pair))
    pair = 3 - pair;
  if (pair == 1) {
    sıngle4gc::MovePlayer(runtime(), 1);
    sıngle4gc::MovePlayer(runtime(), 2);
  } else if (pair == 2) {
    sıngle4gc::MovePlayer(runtime(), 3);
    sıngle4gc::MovePlayer(runtime(), 4);
  }
  rollAllowed = true;
  whosTurn = -whosTurn;
}

ScriptClass s4dıce::describe() {
  return describe_dice<s4dıce>("s4dıce").build();
}

BoardState& Dice::board() {
  return runtime().shared<BasicBoardState>();
}

void Dice::end_of_roll() {
  if (whosTurn > maxPlayers) whosTurn = 1;
  GameControl::MovePlayer(runtime(), whosTurn);
  rollAllowed = true;
  ++whosTurn;
}

ScriptClass Dice::describe() {
  return describe_dice<Dice>("Dice")
      .field("maxPlayers", &Dice::maxPlayers)
      .check([](const Dice& d, const Scene&, CheckReport& r) {
        if (d.maxPlayers < 1 || d.maxPlayers > 4)
          r.errors.push_back("maxPlayers must be 1 to 4, not " + std::to_string(d.maxPlayers));
      })
      .build();
}

}  // namespace dicedare
