#pragma once
// The basic board: up to four tokens in single turns, small Turkish decks, no languages, points
// or banners. It ends when any token reaches the last waypoint; every load of the scene is a new
// game.

#include <cstdint>

#include "board/board_state.h"
#include "cards/card_kinds.h"
#include "cards/deck_tables.h"
#include "platform/script.h"

namespace dicedare {

struct BasicBoardState : BoardState {};

class BasicBoard final : public Script {
 public:
  void on_start() override;
  void update() override;

  static void move_player(Runtime& rt, std::int32_t token);
  void draw_for_square(std::int32_t location);
  void draw_question() { random_draw(basic_exercise_deck, "randomMeth", CardKind::Question); }
  void draw_dare() { random_draw(basic_dare_deck, "randomMethR", CardKind::Dare); }
  void draw_luck() { random_draw(basic_luck_deck, "randomMethY", CardKind::Luck); }
  void draw_song();
  void confirm_dare();
  void show_confirm_button();
  // The win panel: a new game for one life, or back to the menu.
  void start_again();
  void back_to_menu();

  static ScriptClass describe();

 private:
  BoardState& state();
  void random_draw(Deck deck, const char* operation, CardKind kind);
  // Heads the card just drawn with its kind and the token that drew it, with its sound.
  void head(CardKind kind);
  void landing_check(int k);
  void end_of_game(int k);
  int winner_ = 0;  // the token that reached the last square first
};

}  // namespace dicedare
