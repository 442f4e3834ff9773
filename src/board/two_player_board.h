#pragma once
// The two-player board: two tokens take turns, player 1 first. Once per frame it stops the
// walking token when it has gone as far as the dice allows, hands the turn over, draws the card
// of the square and detects the end of the game.

#include <cstdint>

#include "board/board_state.h"
#include "board/card_board.h"

namespace dicedare {

struct TwoPlayerState : BoardState {};

class TwoPlayerBoard final : public CardBoard {
 public:
  std::int32_t points1 = 0, points2 = 0;  // player 1's and player 2's points
  ObjectRef points_label1, points_label2;

  void on_load() override;
  void on_start() override;
  void update() override;

  // Lets token 1 or 2 walk; called by the dice at the end of a roll.
  static void move_player(Runtime& rt, std::int32_t token);

  static ScriptClass describe();

 protected:
  BoardState& state() override;
  bool has_skip_button() const override { return true; }
  bool four_player_luck() const override { return false; }
  Few<Credit> credits() override;
  std::int32_t* points_of(int k) override;
  Few<PointsLabel> points_labels() const override;
  std::span<const int> label_indexes() const override;

 private:
  void landing_check(int k);
  // Player k has reached the last square: the win panel opens, once.
  void end_of_game(int k);
  int winner_ = 0;  // 1 or 2 once the game is won
  // Shows winner banner `at` (0-based); the frame it first shows, the win is celebrated.
  void show_banner(std::size_t at);
};

}  // namespace dicedare
