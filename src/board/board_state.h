#pragma once
// What a board keeps for the whole run: the handles it looks up at scene start, the last roll,
// the start squares, the last card and the game-over flag. Each board has its own copy.

#include <array>
#include <cstdint>
#include <string>

#include "generated/game_tables.h"
#include "platform/object.h"

namespace dicedare {

struct BoardState {
  std::array<ObjectRef, 4> turn_texts;      // "Player1MoveText" .. "Player4MoveText"
  std::array<ObjectRef, 4> winner_banners;  // "p1tx" .. "p4tx"
  std::array<ObjectRef, 4> tokens;          // "Player1" .. "Player4"
  std::array<ObjectRef, 8> power_up_cards;  // "s1" .. "s8"
  std::array<ObjectRef, 8> use_buttons;     // their use buttons "use1" .. "use8"
  ObjectRef confirm_button;                 // "cbutton": the dare was done
  ObjectRef skip_button;                    // "hbutton": it was not (two-player board only)
  ObjectRef dice;                           // "Dice"
  ObjectRef card_panel;                     // "cezaP": shows the card text
  ObjectRef standard_mode_panel;            // "naber": hidden, squares give custom dares
  ObjectRef info_panel;                     // "naber2"
  ObjectRef custom_dare_panel;              // "cezalarınpaneli"
  ObjectRef confirm_backdrop;               // "panelgıbı": shown while the confirm button is
  ObjectRef tutorial_panel;                 // "tutorıal"
  ObjectRef points_panel;                   // "puanpanel"
  // The win panel: the panel, its titles (one per outcome), the points line, the message shown
  // when Play again is refused, the Play again button and the Keep playing button (four-player
  // board only).
  ObjectRef win_panel, win_points, win_refused, play_again_button, keep_playing_button;
  std::array<ObjectRef, 4> win_titles;
  // What shows whose turn and whose card it is; a scene may lack any of them.
  std::array<ObjectRef, 4> player_panels;  // "PlayerPanel1" ..: the player's side panel
  std::array<ObjectRef, 4> player_names;   // "P1Name" ..: the player's name on it
  ObjectRef card_header;                   // "CardHeader": kind and owner of the open card
  // "legend-question-name" ..: what the square signs mean, in the order of the legend
  std::array<ObjectRef, tables::legend_kinds.size()> legend_labels;
  int drawer = 0;            // the token whose landing drew the card, 1-based
  double win_opened_at = 0;  // the run time the win panel last opened
  std::uint64_t rolls = 0;   // rolls begun in this scene

  std::string last_card_text;                   // text of the last random draw
  bool drawn = false;                           // whether a random draw has happened in this run
  std::int32_t last_card_row = 0;               // its row
  std::int32_t last_roll = 0;                   // 1 to 6
  std::array<std::int32_t, 4> start_squares{};  // where each token's walk began
  bool game_over = false;
  std::string last_draw_operation;  // name of the last card operation called
};

}  // namespace dicedare
