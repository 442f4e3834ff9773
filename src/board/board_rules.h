#pragma once
// What sets one board apart from another: one row per board, read by the one board script and
// the one dice. The rows themselves are in board/boards.cpp.

#include <cstddef>
#include <span>
#include <string_view>

#include "board/board_state.h"

namespace dicedare {

class Runtime;

// How the turn goes round, at the end of a roll (the dice) and on a landing (the turn texts).
enum class TurnPolicy {
  Alternate,  // two single players: `whosTurn` 1 moves token 1, -1 token 2
  Pairs,      // tokens 1, 2 and tokens 3, 4 as two pairs: `whosTurn` 1 moves the first pair, -1
              // the second, and a pair that is home is passed over
  Rotate,     // single players 1, 2, ..., `maxPlayers` in turn
};

// What a board offers besides tokens, dice and cards.
enum class Features {
  // Small Turkish decks and nothing else: no languages, points, banners or panels.
  Basic,
  // Cards in every language, points and power-up cards, custom dares, winner banners, the
  // tutorial, info and points panels, the interstitial ad and the sound button.
  Full,
};

// Whose luck cards a full board draws.
enum class LuckDeck { TwoPlayer, FourPlayer };

// Whether a board has a separate skip button "hbutton" beside the confirm button.
enum class SkipButton { Absent, Present };

// Whether a board's win panel has a Keep playing button.
enum class KeepPlayingButton { Absent, Present };

// How a game ends.
enum class Finish {
  // The first token on the last square wins: its banner shows, the dice goes and the win panel
  // opens with everyone's points.
  FirstHomeWins,
  // Each token that finishes shows its banner and the dice stays; the win panel opens when a
  // pair is home (the other pair may keep playing) and again with the final order.
  PairsComeHome,
  // The first token on the last square ends the run: the win panel opens, with no points.
  FirstHomeEndsRun,
};

// A confirmed dare pays token `token` while turn text `turn_text` shows (both 1-based): the turn
// texts already name the next player, so the text shown tells who drew the card.
struct Credit {
  int turn_text = 0;
  int token = 0;
};

struct BoardRules {
  std::string_view board_class;  // the bound names of the board script and its dice
  std::string_view dice_class;
  int tokens = 2;  // tokens (and turn texts) the board looks up, 1 .. 4
  TurnPolicy turns = TurnPolicy::Alternate;
  Features features = Features::Basic;
  LuckDeck luck = LuckDeck::TwoPlayer;
  SkipButton skip_button = SkipButton::Absent;
  // The label indexes that follow the language, and the length every label table must have.
  std::span<const int> labels;
  std::size_t label_table_length = 0;
  // The points of token k are field `points_fields[k - 1]`, shown by `points_label_fields`.
  std::span<const std::string_view> points_fields;
  std::span<const std::string_view> points_label_fields;
  // The operation that opens the custom-dare panel.
  std::string_view custom_dares_operation;
  // Who a confirmed dare pays, and who while pair 1 or pair 2 is home.
  std::span<const Credit> credits;
  std::span<const Credit> credits_while_pair_home[2];
  Finish finish = Finish::FirstHomeWins;
  int win_titles = 2;  // "winpanel-title1" .. "winpanel-title<win_titles>"
  KeepPlayingButton keep_playing = KeepPlayingButton::Absent;
  // The board's run-wide state: each board has its own.
  BoardState& (*state)(Runtime&) = nullptr;
};

}  // namespace dicedare
