/*
 * Runs a game for two tokens on top of the common card board. The dice calls move_player, which
 * sets a token walking; update then watches both tokens each frame, and landing_check stops one
 * that has arrived, passes the turn and draws for its square. The points live here, but CardBoard
 * pays, spends and prints them through the pointers that credits, points_of and points_labels
 * return. Once a token finishes, update keeps the dice hidden and end_of_game opens the win panel.
 */
#include "board/two_player_board.h"

#include <nlohmann/json.hpp>

#include "board/path_follower.h"
#include "board/shared_fields.h"
#include "board/turn_marks.h"
#include "board/turns.h"
#include "generated/game_tables.h"
#include "platform/runtime.h"
#include "presentation/game_sounds.h"

namespace dicedare {

namespace {
const char* const lookups[] = {"Player1MoveText",
                               "Player2MoveText",
                               "cezaP",
                               "cbutton",
                               "hbutton",
                               "Player1",
                               "Player2",
                               "p1tx",
                               "p2tx",
                               "naber",
                               "naber2",
                               "cezalarınpaneli",
                               "panelgıbı",
                               "tutorıal",
                               "Dice",
                               "puanpanel",
                               "s1",
                               "s2",
                               "s3",
                               "s4",
                               "use1",
                               "use2",
                               "use3",
                               "use4"};
}  // namespace

BoardState& TwoPlayerBoard::state() {
  return runtime().shared<TwoPlayerState>();
}

void TwoPlayerBoard::on_load() {
  read_language();
}

void TwoPlayerBoard::on_start() {
  BoardState& st = state();
  st.skip_button = find("hbutton");
  start_card_board(2, 4, 2, KeepPlayingButton::Absent);
  hide(st.skip_button);
  // Player 1 opens the game, so text 0 shows; landing_check swaps the two texts at each landing.
  show(st.turn_texts[0]);
  hide(st.turn_texts[1]);
  find_turn_marks(runtime(), st, 2);
}

// Static, so it reaches the board's shared state through the runtime it is given. Tokens other
// than 1 and 2 are ignored.
void TwoPlayerBoard::move_player(Runtime& rt, std::int32_t token) {
  if (token != 1 && token != 2) return;
  release_token(rt, rt.shared<TwoPlayerState>(), token);
}

void TwoPlayerBoard::update() {
  refresh_screen();
  follow_confirm_button();
  // Landings come before the finish tests: if a token lands and finishes in the same frame,
  // end_of_game hides the turn text and the buttons that landing_check has just shown.
  landing_check(1);
  landing_check(2);

  BoardState& st = state();
  // A finished token stays finished, so this block repeats each frame and hides the dice again if
  // closing a card brought it back. Token 1 is tested first and is the winner if both finish
  // together.
  if (finished(runtime(), st, 1)) {
    st.game_over = false;
    hide(st.dice);
    show_banner(0);
    end_of_game(1);
  }
  if (finished(runtime(), st, 2)) {
    hide(st.turn_texts[0]);
    hide(st.turn_texts[1]);
    st.game_over = false;
    hide(st.dice);
    show_banner(1);
    end_of_game(2);
  }
  mark_turn(runtime(), st, 2);
  name_legend(runtime(), st, language_index);
}

void TwoPlayerBoard::show_banner(std::size_t at) {
  const ObjectRef banner = state().winner_banners[at];
  // Read before show: afterwards the banner would count as shown and the win would not be
  // celebrated.
  const bool first_frame = !shown(banner);
  show(banner);
  if (first_frame) celebrate(runtime(), banner);
}

void TwoPlayerBoard::end_of_game(int k) {
  if (winner_ != 0) return;
  winner_ = k;
  BoardState& st = state();
  // The game is over: no turn to announce and no card to judge.
  hide(st.turn_texts[0]);
  hide(st.turn_texts[1]);
  // close_card would not do here, as it brings back the dice that update has just hidden.
  put_card_away(runtime(), st);
  open_win_panel(runtime(), st, k,
                 points_line({{board_name(runtime(), st, 1), points1},
                              {board_name(runtime(), st, 2), points2}}),
                 KeepPlaying::NotOffered);
}

void TwoPlayerBoard::landing_check(int k) {
  BoardState& st = state();
  const std::optional<std::int32_t> w = stop_if_arrived(runtime(), st, k);
  if (!w) return;
  const auto at = static_cast<std::size_t>(k - 1);
  hide(st.turn_texts[at]);
  show(st.turn_texts[1 - at]);
  hide(st.dice);
  hide(st.card_panel);
  show(st.confirm_button);
  show(st.skip_button);
  // With start square 0 and a roll of 4, the token stops at index 5 and its new start square is 4.
  // stop_if_arrived measures from the old value, so this must follow it.
  st.start_squares[at] = *w - 1;  // the square the token stands on
  // Set before drawing, because CardBoard::draw reads it to head the card.
  st.drawer = k;
  draw_for_square(st.start_squares[at]);
}

CardBoard::Few<CardBoard::Credit> TwoPlayerBoard::credits() {
  // Player 2's turn text shown: player 1 drew the card, and the reverse.
  return {{{{2, &points1}, {1, &points2}}}, 2};
}

// The null for other numbers is what makes CardBoard::buy refuse them.
std::int32_t* TwoPlayerBoard::points_of(int k) {
  return k == 1 ? &points1 : k == 2 ? &points2 : nullptr;
}

CardBoard::Few<CardBoard::PointsLabel> TwoPlayerBoard::points_labels() const {
  return {{{{&points1, points_label1}, {&points2, points_label2}}}, 2};
}

std::span<const int> TwoPlayerBoard::label_indexes() const {
  return tables::board2_rewritten_labels;
}

ScriptClass TwoPlayerBoard::describe() {
  ClassBuilder<TwoPlayerBoard> b("sıngle2");
  describe_card_board(b, 2);
  b.field("gp0", &TwoPlayerBoard::points1)
      .field("gp2", &TwoPlayerBoard::points2)
      .field("gp_text0", &TwoPlayerBoard::points_label1, "label")
      .field("gp_text2", &TwoPlayerBoard::points_label2, "label")
      .op("hediye1", &TwoPlayerBoard::open_custom_dares)
      .state("winner", &TwoPlayerBoard::winner_)
      .int_op("MovePlayer", &TwoPlayerBoard::move_player)
      .looks_up(
          with_win_panel({std::begin(lookups), std::end(lookups)}, 2, KeepPlayingButton::Absent))
      .check([](const TwoPlayerBoard& s, const Scene&, CheckReport& r) {
        check_board(s, tables::board2_label_count, r);
        if (s.points_label1.empty() || s.points_label2.empty())
          r.errors.push_back("gp_text0 and gp_text2, the points labels, must be set");
      });
  describe_shared_fields<TwoPlayerState>(b, 2);
  return b.build();
}

}  // namespace dicedare
