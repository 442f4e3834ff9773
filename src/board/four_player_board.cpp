/*
 * Plays the four-player game, in which two pairs of tokens race to the last square. Each update
 * first handles tokens that have just landed, then shows banners for finished tokens, and last
 * records a pair whose two tokens are both home. That order matters, since a landing sets up the
 * turn and card that an arrival then overrides. Tokens, panels and turn texts live in the
 * runtime's shared FourPlayerState, so the static methods reach them without a board, while points
 * and the order of arrival belong to the board object.
 */
#include "board/four_player_board.h"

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
// These names mirror the lookups in start_card_board for 4 players and 8 power-up cards, so a
// change there needs the same change here. The win panel's names are added in describe.
const char* const lookups[] = {"Player1MoveText",
                               "Player2MoveText",
                               "Player3MoveText",
                               "Player4MoveText",
                               "cezaP",
                               "cbutton",
                               "Player1",
                               "Player2",
                               "Player3",
                               "Player4",
                               "p1tx",
                               "p2tx",
                               "p3tx",
                               "p4tx",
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
                               "s5",
                               "s6",
                               "s7",
                               "s8",
                               "use1",
                               "use2",
                               "use3",
                               "use4",
                               "use5",
                               "use6",
                               "use7",
                               "use8"};
}  // namespace

BoardState& FourPlayerBoard::state() {
  return runtime().shared<FourPlayerState>();
}

void FourPlayerBoard::on_load() {
  read_language();
}

void FourPlayerBoard::on_start() {
  // This must come first: it fills the turn-text handles used below but leaves their visibility to
  // this board. Pair 1 begins, so only the first two texts show.
  start_card_board(4, 8, 3, KeepPlayingButton::Present);
  BoardState& st = state();
  st.skip_button = {};  // this board has no skip button
  show(st.turn_texts[0]);
  show(st.turn_texts[1]);
  hide(st.turn_texts[2]);
  hide(st.turn_texts[3]);
  find_turn_marks(runtime(), st, 4);
}

void FourPlayerBoard::move_player(Runtime& rt, std::int32_t token) {
  if (token < 1 || token > 4) return;
  release_token(rt, rt.shared<FourPlayerState>(), token);
}

void FourPlayerBoard::update() {
  refresh_screen();
  follow_confirm_button();
  for (int k = 1; k <= 4; ++k) landing_check(k);
  BoardState& st = state();
  for (int k = 1; k <= 4; ++k) {
    if (!finished(runtime(), st, k)) continue;
    // The dice refuses every roll while game_over is set. Clearing it whenever a finished token is
    // found lets the remaining tokens play on.
    st.game_over = false;
    const ObjectRef banner = st.winner_banners[static_cast<std::size_t>(k - 1)];
    // The banner's own visibility remembers that the token was already celebrated, so the
    // celebration starts once and not on every frame.
    const bool first_frame = !shown(banner);
    show(banner);  // the dice stays in play for the others
    if (first_frame) celebrate(runtime(), banner);
  }
  // home looks at recorded arrivals, so each pair enters arrive once and the two places of order_
  // are enough. Were both to finish in one frame, pair 1 would count as first.
  for (int pair = 1; pair <= 2; ++pair)
    if (pair_home(runtime(), pair) && !home(pair)) arrive(pair);
  mark_turn(runtime(), st, 4);
  name_legend(runtime(), st, language_index);
}

bool FourPlayerBoard::pair_home(Runtime& rt, int pair) {
  BoardState& st = rt.shared<FourPlayerState>();
  return finished(rt, st, 2 * pair - 1) && finished(rt, st, 2 * pair);
}

void FourPlayerBoard::arrive(int pair) {
  order_[static_cast<std::size_t>(arrived_++)] = pair;
  BoardState& st = state();
  // The landing handled earlier in the same update may just have put up a card, which would
  // otherwise stay up alongside the win panel.
  put_card_away(runtime(), st);
  // Each player by the name on their panel (P1 .. P4 unless the players typed their own).
  auto name = [&](int k) { return board_name(runtime(), st, k); };
  const std::string p1 = points_line({{name(1), points1}, {name(2), points2}});
  const std::string p2 = points_line({{name(3), points3}, {name(4), points4}});
  if (arrived_ == 1) {
    show_turn_of(3 - pair);  // should the players keep playing, the other pair moves
    open_win_panel(runtime(), st, pair, p1 + "\n" + p2, KeepPlaying::Offered);
    return;
  }
  // Both pairs are home: the final order, and nobody is left to roll.
  for (ObjectRef t : st.turn_texts) hide(t);
  hide(st.dice);
  // If pair 2 came home first, order_ is {2, 1}, first_won is false and the line for first place
  // carries p2.
  const bool first_won = order_[0] == 1;
  // No-break spaces hold each place to its pair.
  open_win_panel(
      runtime(), st, 3,
      "1.\u00a0\u00a0" + (first_won ? p1 : p2) + "\n2.\u00a0\u00a0" + (first_won ? p2 : p1),
      KeepPlaying::NotOffered);
}

// Works only between the two arrivals and with the win panel open; any other call does nothing.
// The dice has to be shown again because the last landing hid it.
void FourPlayerBoard::keep_playing() {
  BoardState& st = state();
  if (arrived_ != 1 || !shown(st.win_panel)) return;
  hide_win_panel(runtime(), st);
  show_turn_of(order_[0] == 1 ? 2 : 1);
  if (!shown(st.dice)) show(st.dice);
}

// Indexes 0 and 1 belong to pair 1. For pair 2, index 2 compares false with false and is shown,
// while index 0 compares true with false and is hidden.
void FourPlayerBoard::show_turn_of(int pair) {
  BoardState& st = state();
  for (std::size_t i = 0; i < 4; ++i) {
    if ((i < 2) == (pair == 1))
      show(st.turn_texts[i]);
    else
      hide(st.turn_texts[i]);
  }
}

// Runs for every token on each frame and acts only when stop_if_arrived returns a value. When both
// tokens of a pair land in one frame, the higher one is handled last, so its card and its number
// as drawer remain.
void FourPlayerBoard::landing_check(int k) {
  BoardState& st = state();
  const std::optional<std::int32_t> w = stop_if_arrived(runtime(), st, k);
  if (!w) return;
  // The turn passes to the other pair, unless that pair is home: then this pair rolls again.
  const int pair = k <= 2 ? 1 : 2;
  show_turn_of(home(3 - pair) ? pair : 3 - pair);
  hide(st.dice);
  // The old card is hidden before drawing because draw_for_square may show nothing: a value of 1
  // becomes square 0, which has no card.
  hide(st.card_panel);
  show(st.confirm_button);
  const auto at = static_cast<std::size_t>(k - 1);
  st.start_squares[at] = *w - 1;
  st.drawer = k;
  draw_for_square(st.start_squares[at]);
}

// Turn texts show in pairs, so two entries match and both members of the drawing pair are paid.
// Texts 1 and 2 showing, for example, raise points4 and points3.
CardBoard::Few<CardBoard::Credit> FourPlayerBoard::credits() {
  // With one pair home the other plays alone, its own turn texts stay up and it drew the card.
  if (arrived_ == 1)
    return order_[0] == 1 ? Few<Credit>{{{{3, &points3}, {4, &points4}}}, 2}
                          : Few<Credit>{{{{1, &points1}, {2, &points2}}}, 2};
  // The second pair's texts shown: the first pair drew, and the reverse.
  return {{{{2, &points3}, {1, &points4}, {3, &points2}, {4, &points1}}}, 4};
}

std::int32_t* FourPlayerBoard::points_of(int k) {
  switch (k) {
    case 1: return &points1;
    case 2: return &points2;
    case 3: return &points3;
    case 4: return &points4;
    // A null result makes buy refuse the purchase.
    default: return nullptr;
  }
}

CardBoard::Few<CardBoard::PointsLabel> FourPlayerBoard::points_labels() const {
  return {{{{&points1, points_label1},
            {&points2, points_label2},
            {&points3, points_label3},
            {&points4, points_label4}}},
          4};
}

std::span<const int> FourPlayerBoard::label_indexes() const {
  return tables::board4_rewritten_labels;
}

ScriptClass FourPlayerBoard::describe() {
  ClassBuilder<FourPlayerBoard> b("sıngle4gc");
  // Four players also give eight card-use operations, matching the eight power-up cards set up in
  // on_start.
  describe_card_board(b, 4);
  b.field("gp1", &FourPlayerBoard::points1)
      .field("gp2", &FourPlayerBoard::points2)
      .field("gp3", &FourPlayerBoard::points3)
      .field("gp4", &FourPlayerBoard::points4)
      .field("gp_text1", &FourPlayerBoard::points_label1, "label")
      .field("gp_text2", &FourPlayerBoard::points_label2, "label")
      .field("gp_text3", &FourPlayerBoard::points_label3, "label")
      .field("gp_text4", &FourPlayerBoard::points_label4, "label")
      .op("hedıye2", &FourPlayerBoard::open_custom_dares)
      .op("devamet", &FourPlayerBoard::keep_playing)
      .state("pairsHome", &FourPlayerBoard::arrived_)
      .int_op("MovePlayer", &FourPlayerBoard::move_player)
      .looks_up(
          with_win_panel({std::begin(lookups), std::end(lookups)}, 3, KeepPlayingButton::Present))
      .check([](const FourPlayerBoard& s, const Scene&, CheckReport& r) {
        check_board(s, tables::board4_label_count, r);
        if (s.points_label1.empty() || s.points_label2.empty() || s.points_label3.empty() ||
            s.points_label4.empty())
          r.errors.push_back("gp_text1 to gp_text4, the points labels, must be set");
      });
  describe_shared_fields<FourPlayerState>(b, 4);
  return b.build();
}

}  // namespace dicedare
