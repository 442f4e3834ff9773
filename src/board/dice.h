#pragma once
// The dice family: a touch starts a roll of 21 random faces 0.05 s apart; the face left showing
// is the roll. The three dice differ only in the board they serve and in how they hand over the
// turn at the end of a roll.

#include <cstdint>
#include <vector>

#include "board/board_state.h"
#include "platform/routine.h"
#include "platform/script.h"

namespace dicedare {

class DiceBase : public Script {
 public:
  std::vector<SpriteId> faces;
  ObjectRef face_image;
  std::int32_t turn = 1;
  bool roll_allowed = true;

  void on_start() override;
  void update() override;
  void on_touch() override;
  Routine roll();

 protected:
  virtual BoardState& board() = 0;
  // After the roll's value is stored: release the token(s), allow the next roll, advance.
  virtual void end_of_roll() = 0;
  void show_face(int face);
  // Whether a touch may start a roll now: not while rolling, after the end of the game, or
  // before the last roll's token has landed and its card has been judged.
  bool accepts_roll();

  template <class T>
  static ClassBuilder<T> describe_dice(std::string name);
};

// The two-player board's dice: whosTurn 1 moves token 1, -1 token 2.
class TwoPlayerDice final : public DiceBase {
 public:
  static ScriptClass describe();

 protected:
  BoardState& board() override;
  void end_of_roll() override;
};

// The four-player board's dice: whosTurn 1 moves the first pair, -1 the second.
class FourPlayerDice final : public DiceBase {
 public:
  static ScriptClass describe();

 protected:
  BoardState& board() override;
  void end_of_roll() override;
};

// The basic board's dice: single turns 1, 2, ..., maxPlayers.
class BasicBoardDice final : public DiceBase {
 public:
  std::int32_t max_players = 2;
  static ScriptClass describe();

 protected:
  BoardState& board() override;
  void end_of_roll() override;
};

template <class T>
ClassBuilder<T> DiceBase::describe_dice(std::string name) {
  ClassBuilder<T> b(std::move(name));
  b.state("whosTurn", &T::turn).state("rollAllowed", &T::roll_allowed);
  return b;
}

}  // namespace dicedare
