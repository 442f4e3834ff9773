#pragma once
// The boards of the game: a row of rules each, and the board and dice classes bound for it.

#include "board/board.h"
#include "board/board_rules.h"
#include "board/board_state.h"
#include "board/dice.h"

namespace dicedare {

class ScriptRegistry;

// The run-wide state of each board, kept apart by type.
struct TwoPlayerState : BoardState {};
struct FourPlayerState : BoardState {};
struct BasicBoardState : BoardState {};

// Two single players, player 1 first, with a skip button.
extern const BoardRules two_player_rules;
// Tokens 1 and 2 and tokens 3 and 4 play as two fixed pairs; one roll moves both of a pair.
extern const BoardRules four_player_rules;
// Up to four tokens in single turns, small Turkish decks, no languages, points or banners.
extern const BoardRules basic_rules;

// The board script and the dice of the board of `row_rules`.
template <const BoardRules& row_rules>
class BoardOf final : public Board {
 public:
  BoardOf() : Board(row_rules) {}
  static const BoardRules& row() { return row_rules; }
};
template <const BoardRules& row_rules>
class DiceOf final : public Dice {
 public:
  DiceOf() : Dice(row_rules) {}
  static const BoardRules& row() { return row_rules; }
};

using TwoPlayerBoard = BoardOf<two_player_rules>;
using FourPlayerBoard = BoardOf<four_player_rules>;
using BasicBoard = BoardOf<basic_rules>;
using TwoPlayerDice = DiceOf<two_player_rules>;
using FourPlayerDice = DiceOf<four_player_rules>;
using BasicBoardDice = DiceOf<basic_rules>;

// Registers the board and dice class of every board.
void register_boards(ScriptRegistry& registry);

}  // namespace dicedare
