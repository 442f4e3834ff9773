#pragma once
// The four-player board: tokens 1 and 2 and tokens 3 and 4 play as two fixed pairs; one roll
// moves both tokens of a pair. It follows the two-player board with the differences kept here:
// pair-wise turn texts, no skip button, finish banners that leave the dice in play.

#include <array>
#include <cstdint>

#include "board/board_state.h"
#include "board/card_board.h"

namespace dicedare {

struct FourPlayerState : BoardState {};

class FourPlayerBoard final : public CardBoard {
 public:
  std::int32_t points1 = 0, points2 = 0, points3 = 0, points4 = 0;  // points of tokens 1 to 4
  ObjectRef points_label1, points_label2, points_label3, points_label4;

  void on_load() override;
  void on_start() override;
  void update() override;

  static void move_player(Runtime& rt, std::int32_t token);
  // The win panel's Keep playing: the pair still on the way plays on.
  void keep_playing();
  // Whether both tokens of pair 1 (tokens 1, 2) or 2 (tokens 3, 4) are on the last square.
  static bool pair_home(Runtime& rt, int pair);

  static ScriptClass describe();

 protected:
  BoardState& state() override;
  bool has_skip_button() const override { return false; }
  bool four_player_luck() const override { return true; }
  Few<Credit> credits() override;
  std::int32_t* points_of(int k) override;
  Few<PointsLabel> points_labels() const override;
  std::span<const int> label_indexes() const override;
  int partner(int k) const override { return k >= 1 && k <= 4 ? ((k - 1) ^ 1) + 1 : 0; }

 private:
  void landing_check(int k);
  // A pair has come home: the win panel opens, with the final order once both are.
  void arrive(int pair);
  bool home(int pair) const {
    return (arrived_ > 0 && order_[0] == pair) || (arrived_ > 1 && order_[1] == pair);
  }
  void show_turn_of(int pair);
  std::array<int, 2> order_{};  // the pairs in the order they came home
  int arrived_ = 0;
};

}  // namespace dicedare
