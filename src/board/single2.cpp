/*
 * Runs the board for two players. on_start collects the scene objects by name into the run's
 * shared state and sets the opening screen; MovePlayer then lets a token walk, and update stops it
 * on its square through landing_check, which passes the turn and hands the square to movePlayerTo.
 * A token on its last waypoint brings up its banner and, for the first one home, the win panel.
 * Points stay in gp0 and gp2, and credits ties them to the turn text on show.
 */
#include "board/single2.h"

#include <nlohmann/json.hpp>

#include "board/follow_the_path.h"
#include "board/shared_fields.h"
#include "board/turn_marks.h"
#include "board/turns.h"
#include "platform/runtime.h"
#include "presentation/game_sounds.h"

namespace dicedare {

namespace {
constexpr int label_set[] = {1,  2,  3,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                             16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
const char* const lookups[] = {"Player1MoveText", "Player2MoveText", "cezaP", "cbutton",
                               "hbutton", "Player1", "Player2", "p1tx", "p2tx", "naber",
                               "naber2", "cezalarınpaneli", "panelgıbı", "tutorıal", "Dice",
                               "puanpanel", "s1", "s2", "s3", "s4", "use1", "use2", "use3",
                               "use4"};
}  // namespace

BoardState& sıngle2::state() {
  return runtime().shared<Sıngle2State>();
}

void sıngle2::on_load() {
  read_language();
}

void sıngle2::on_start() {
  Request();
  BoardState& st = state();
  st.moveText[0] = find("Player1MoveText");
  st.moveText[1] = find("Player2MoveText");
  st.cezaGoster = find("cezaP");
  st.buttonAc = find("cbutton");
  st.h = find("hbutton");
  st.player[0] = find("Player1");
  st.player[1] = find("Player2");
  st.banner[0] = find("p1tx");
  st.banner[1] = find("p2tx");
  st.nbr = find("naber");
  st.nbr2 = find("naber2");
  st.kendınsec = find("cezalarınpaneli");
  st.gıbı = find("panelgıbı");
  st.tutorıal = find("tutorıal");
  st.dd = find("Dice");
  st.puanpanel = find("puanpanel");
  for (std::size_t j = 0; j < 4; ++j) st.card[j] = find("s" + std::to_string(j + 1));
  for (std::size_t j = 0; j < 4; ++j) st.use[j] = find("use" + std::to_string(j + 1));
  find_win_panel([this](const std::string& n) { return find(n); }, st, 2, false);

  // Comes after the lookups, since stop_token reaches each follower through the token reference
  // they stored.
  stop_token(runtime(), st, 1);
  stop_token(runtime(), st, 2);

  show(st.nbr);
  show(st.tutorıal);
  hide(st.nbr2);
  hide(st.banner[0]);
  hide(st.banner[1]);
  hide(st.kendınsec);
  hide(st.cezaGoster);
  hide(st.buttonAc);
  hide(st.h);
  hide(st.puanpanel);
  for (std::size_t j = 0; j < 4; ++j) hide(st.card[j]);
  for (std::size_t j = 0; j < 4; ++j) hide(st.use[j]);
  show(st.moveText[0]);
  hide(st.moveText[1]);
  hide_win_panel(runtime(), st);

  st.startWaypoint[0] = 0;
  st.startWaypoint[1] = 0;
  find_turn_marks(runtime(), st, 2);
}

// Other numbers are dropped here because release_token indexes the tokens with playerToMove - 1
// and does no check of its own.
void sıngle2::MovePlayer(Runtime& rt, std::int32_t playerToMove) {
  if (playerToMove != 1 && playerToMove != 2) return;
  release_token(rt, rt.shared<Sıngle2State>(), playerToMove);
}

void sıngle2::update() {
  refresh_screen();
  follow_confirm_button();
  // Landings come before the finish tests: a roll that ends exactly on the last square trips both
  // in one frame, and end_of_game can then put away the buttons landing_check has just shown.
  landing_check(1);
  landing_check(2);

  BoardState& st = state();
  if (finished(runtime(), st, 1)) {
    st.gameOver = false;
    hide(st.dd);
    show_banner(0);
    end_of_game(1);
  }
  if (finished(runtime(), st, 2)) {
    hide(st.moveText[0]);
    hide(st.moveText[1]);
    st.gameOver = false;
    hide(st.dd);
    show_banner(1);
    end_of_game(2);
  }
  mark_turn(runtime(), st, 2);
  name_legend(runtime(), st, dildegeri);
}

void sıngle2::show_banner(std::size_t at) {
  const ObjectRef banner = state().banner[at];
  // finished stays true in later frames, so the banner's hidden state is what limits celebrate to
  // one call.
  const bool first_frame = !shown(banner);
  show(banner);
  if (first_frame) celebrate(runtime(), banner);
}

void sıngle2::end_of_game(int k) {
  // The first winner stands: later frames and the other player's arrival return here. If both
  // finish in one frame, player 1 wins, being tested first.
  if (winner_ != 0) return;
  winner_ = k;
  BoardState& st = state();
  // The game is over: no turn to announce and no card to judge.
  hide(st.moveText[0]);
  hide(st.moveText[1]);
  put_card_away(runtime(), st);
  open_win_panel(
      runtime(), st, k,
      points_line({{board_name(runtime(), st, 1), gp0}, {board_name(runtime(), st, 2), gp2}}),
      false);
}

void sıngle2::landing_check(int k) {
  BoardState& st = state();
  const std::optional<std::int32_t> w = stop_if_arrived(runtime(), st, k);
  if (!w) return;
  const auto at = static_cast<std::size_t>(k - 1);
  // The texts swap on landing, and credits reads them as already swapped; swapping later would
  // give the points to the wrong player.
  hide(st.moveText[at]);
  show(st.moveText[1 - at]);
  hide(st.dd);
  hide(st.cezaGoster);
  show(st.buttonAc);
  show(st.h);
  // With the start moved up, stop_if_arrived stays quiet until the next walk: from square 3 a roll
  // of 4 stops at index 8, and 8 is no longer above 4 + 7.
  st.startWaypoint[at] = *w - 1;  // the square the token stands on
  st.drawer = k;
  movePlayerTo(st.startWaypoint[at]);
}

CardBoard::Few<CardBoard::Credit> sıngle2::credits() {
  // Player 2's turn text shown: player 1 drew the card, and the reverse.
  return {{{{2, &gp0}, {1, &gp2}}}, 2};
}

std::int32_t* sıngle2::points_of(int k) {
  return k == 1 ? &gp0 : k == 2 ? &gp2 : nullptr;
}

CardBoard::Few<CardBoard::PointsLabel> sıngle2::points_labels() const {
  return {{{{&gp0, gp_text0}, {&gp2, gp_text2}}}, 2};
}

std::span<const int> sıngle2::label_indexes() const {
  return label_set;
}

ScriptClass sıngle2::describe() {
  ClassBuilder<sıngle2> b("sıngle2");
  describe_card_board(b, 2);
  b.field("gp0", &sıngle2::gp0)
      .field("gp2", &sıngle2::gp2)
      .field("gp_text0", &sıngle2::gp_text0, "label")
      .field("gp_text2", &sıngle2::gp_text2, "label")
      .op("hediye1", &sıngle2::hediye1)
      .state("winner", &sıngle2::winner_)
      .int_op("MovePlayer", &sıngle2::MovePlayer)
      .looks_up(with_win_panel({std::begin(lookups), std::end(lookups)}, 2, false))
      .check([](const sıngle2& s, const Scene&, CheckReport& r) {
        check_board(s, 27, r);
        if (s.gp_text0.empty() || s.gp_text2.empty())
          r.errors.push_back("gp_text0 and gp_text2, the points labels, must be set");
      });
  // Must name the same state type as state(), or the dumps would read a different object.
  describe_shared_fields<Sıngle2State>(b, 2);
  return b.build();
}

}  // namespace dicedare
