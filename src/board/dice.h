#pragma once
// The dice of every board: a touch starts a roll of 21 random faces 0.05 s apart; the face left
// showing is the roll. At the end of a roll the board's turn policy says whose token(s) walk.

#include <cstdint>
#include <vector>

#include "board/board_rules.h"
#include "board/board_state.h"
#include "platform/routine.h"
#include "platform/script.h"

namespace dicedare {

class Dice : public Script {
 public:
  explicit Dice(const BoardRules& rules) : rules_(rules) {}

  std::vector<SpriteId> faces;
  ObjectRef face_image;
  // Whose turn: 1 or -1 when the turn alternates (between tokens or pairs), else the token.
  std::int32_t turn = 1;
  bool roll_allowed = true;
  std::int32_t max_players = 2;  // the tokens in play when turns rotate

  void on_start() override;
  void update() override;
  void on_touch() override;
  Routine roll();

  // The binding table of the dice class T (a dice of one row, see board/boards.h).
  template <class T>
  static ScriptClass describe();

 private:
  const BoardRules& rules_;

  BoardState& board() const { return rules_.state(runtime()); }
  // After the roll's value is stored: release the token(s), allow the next roll, advance.
  void end_of_roll();
  void show_face(int face);
  // Whether a touch may start a roll now: not while rolling, after the end of the game, or
  // before the last roll's token has landed and its card has been judged.
  bool accepts_roll();
};

}  // namespace dicedare
