/*
 * Runs the board for four tokens in two pairs, 1 with 2 and 3 with 4. MovePlayer releases a token;
 * update stops it through landing_check, which passes the turn, then shows the banner of each
 * token on its last waypoint and calls arrive once a whole pair is there. arrive records the pair
 * in order_ and counts it in arrived_: after the first pair devamet lets the other play on, after
 * the second the final order is shown. devamet and credits both read these two members, so they
 * must change together.
 */
#include "board/single4.h"

#include <nlohmann/json.hpp>

#include "board/follow_the_path.h"
#include "board/shared_fields.h"
#include "board/turn_marks.h"
#include "board/turns.h"
#include "platform/runtime.h"
#include "presentation/game_sounds.h"

namespace dicedare {

namespace {
constexpr int label_set[] = {0,  1,  2,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                             18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
const char* const lookups[] = {
    "Player1MoveText", "Player2MoveText", "Player3MoveText", "Player4MoveText", "cezaP",
    "cbutton", "Player1", "Player2", "Player3", "Player4", "p1tx", "p2tx", "p3tx", "p4tx",
    "naber", "naber2", "cezalarınpaneli", "panelgıbı", "tutorıal", "Dice", "puanpanel",
    "s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8",
    "use1", "use2", "use3", "use4", "use5", "use6", "use7", "use8"};
}  // namespace

BoardState& sıngle4gc::state() {
  return runtime().shared<Sıngle4State>();
}

void sıngle4gc::on_load() {
  read_language();
}

void sıngle4gc::on_start() {
  Request();
  BoardState& st = state();
  for (std::size_t k = 0; k < 4; ++k)
    st.moveText[k] = find("Player" + std::to_string(k + 1) + "MoveText");
  st.cezaGoster = find("cezaP");
  st.buttonAc = find("cbutton");
  for (std::size_t k = 0; k < 4; ++k) st.player[k] = find("Player" + std::to_string(k + 1));
  for (std::size_t k = 0; k < 4; ++k) st.banner[k] = find("p" + std::to_string(k + 1) + "tx");
  st.nbr = find("naber");
  st.nbr2 = find("naber2");
  st.kendınsec = find("cezalarınpaneli");
  st.gıbı = find("panelgıbı");
  st.tutorıal = find("tutorıal");
  st.dd = find("Dice");
  st.puanpanel = find("puanpanel");
  for (std::size_t j = 0; j < 8; ++j) st.card[j] = find("s" + std::to_string(j + 1));
  for (std::size_t j = 0; j < 8; ++j) st.use[j] = find("use" + std::to_string(j + 1));
  st.h = {};  // this board has no skip button
  find_win_panel([this](const std::string& n) { return find(n); }, st, 3, true);

  for (int k = 1; k <= 4; ++k) stop_token(runtime(), st, k);

  show(st.nbr);
  show(st.tutorıal);
  hide(st.nbr2);
  for (std::size_t k = 0; k < 4; ++k) hide(st.banner[k]);
  hide(st.puanpanel);
  for (std::size_t j = 0; j < 8; ++j) hide(st.card[j]);
  for (std::size_t j = 0; j < 8; ++j) hide(st.use[j]);
  hide(st.kendınsec);
  hide(st.cezaGoster);
  hide(st.buttonAc);
  // Both texts of a pair are up together, because the turn belongs to the pair and not to one
  // player.
  show(st.moveText[0]);
  show(st.moveText[1]);
  hide(st.moveText[2]);
  hide(st.moveText[3]);
  hide_win_panel(runtime(), st);

  st.startWaypoint = {0, 0, 0, 0};
  find_turn_marks(runtime(), st, 4);
}

void sıngle4gc::MovePlayer(Runtime& rt, std::int32_t playerToMove) {
  if (playerToMove < 1 || playerToMove > 4) return;
  release_token(rt, rt.shared<Sıngle4State>(), playerToMove);
}

void sıngle4gc::update() {
  refresh_screen();
  follow_confirm_button();
  // All landings are handled before any finish, so that arrive has the last word on the turn texts
  // and the card buttons when a token lands exactly on the last square.
  for (int k = 1; k <= 4; ++k) landing_check(k);
  BoardState& st = state();
  for (int k = 1; k <= 4; ++k) {
    if (!finished(runtime(), st, k)) continue;
    st.gameOver = false;
    const ObjectRef banner = st.banner[static_cast<std::size_t>(k - 1)];
    // Taken before show, so celebrate runs in the banner's first frame although this branch is
    // reached in later ones too.
    const bool first_frame = !shown(banner);
    show(banner);  // the dice stays in play for the others
    if (first_frame) celebrate(runtime(), banner);
  }
  // pair_home stays true once both tokens are there; home keeps arrive to one call per pair, which
  // order_ and arrived_ depend on.
  for (int pair = 1; pair <= 2; ++pair)
    if (pair_home(runtime(), pair) && !home(pair)) arrive(pair);
  mark_turn(runtime(), st, 4);
  name_legend(runtime(), st, dildegeri);
}

// Pair 1 is tokens 1 and 2, pair 2 tokens 3 and 4. Asking also has an effect: finished stops a
// token it finds on its last waypoint.
bool sıngle4gc::pair_home(Runtime& rt, int pair) {
  BoardState& st = rt.shared<Sıngle4State>();
  return finished(rt, st, 2 * pair - 1) && finished(rt, st, 2 * pair);
}

void sıngle4gc::arrive(int pair) {
  // order_[0] is the first pair home; after this line arrived_ is 1 for the first arrival and 2
  // for the second.
  order_[static_cast<std::size_t>(arrived_++)] = pair;
  BoardState& st = state();
  put_card_away(runtime(), st);
  // Each player by the name on their panel (P1 .. P4 unless the players typed their own).
  auto name = [&](int k) { return board_name(runtime(), st, k); };
  const std::string p1 = points_line({{name(1), gp1}, {name(2), gp2}});
  const std::string p2 = points_line({{name(3), gp3}, {name(4), gp4}});
  if (arrived_ == 1) {
    show_turn_of(3 - pair);  // should the players keep playing, the other pair moves
    open_win_panel(runtime(), st, pair, p1 + "\n" + p2, true);
    return;
  }
  // Both pairs are home: the final order, and nobody is left to roll.
  for (ObjectRef t : st.moveText) hide(t);
  hide(st.dd);
  const bool first_won = order_[0] == 1;
  // No-break spaces hold each place to its pair.
  open_win_panel(
      runtime(), st, 3,
      "1.\u00a0\u00a0" + (first_won ? p1 : p2) + "\n2.\u00a0\u00a0" + (first_won ? p2 : p1), false);
}

void sıngle4gc::devamet() {
  BoardState& st = state();
  // Acts only between the two arrivals and while the panel is open, so a repeated call does
  // nothing.
  if (arrived_ != 1 || !shown(st.winPanel)) return;
  hide_win_panel(runtime(), st);
  show_turn_of(order_[0] == 1 ? 2 : 1);
  // An exact landing hid the dice and arrive put the card away without bringing it back, so the
  // other pair would have nothing to roll.
  if (!shown(st.dd)) show(st.dd);
}

void sıngle4gc::show_turn_of(int pair) {
  BoardState& st = state();
  for (std::size_t i = 0; i < 4; ++i) {
    // A text is shown when its pair is the one asked for: with pair 2, i = 0 compares true with
    // false and is hidden, i = 2 compares false with false and is shown.
    if ((i < 2) == (pair == 1))
      show(st.moveText[i]);
    else
      hide(st.moveText[i]);
  }
}

void sıngle4gc::landing_check(int k) {
  BoardState& st = state();
  const std::optional<std::int32_t> w = stop_if_arrived(runtime(), st, k);
  if (!w) return;
  // The turn passes to the other pair, unless that pair is home: then this pair rolls again.
  const int pair = k <= 2 ? 1 : 2;
  // 3 - pair is the other pair: token 3 belongs to pair 2, so the turn goes to 3 - 2 = 1.
  show_turn_of(home(3 - pair) ? pair : 3 - pair);
  hide(st.dd);
  hide(st.cezaGoster);
  show(st.buttonAc);
  const auto at = static_cast<std::size_t>(k - 1);
  // The index is one past the square reached; storing the square keeps stop_if_arrived from
  // reporting this landing again.
  st.startWaypoint[at] = *w - 1;
  st.drawer = k;
  movePlayerTo(st.startWaypoint[at]);
}

// With one pair home the turn texts name the players who drew, otherwise their opponents. After
// the second arrival all texts are hidden, so no entry has its text on show.
CardBoard::Few<CardBoard::Credit> sıngle4gc::credits() {
  // With one pair home the other plays alone, its own turn texts stay up and it drew the card.
  if (arrived_ == 1)
    return order_[0] == 1 ? Few<Credit>{{{{3, &gp3}, {4, &gp4}}}, 2}
                          : Few<Credit>{{{{1, &gp1}, {2, &gp2}}}, 2};
  // The second pair's texts shown: the first pair drew, and the reverse.
  return {{{{2, &gp3}, {1, &gp4}, {3, &gp2}, {4, &gp1}}}, 4};
}

std::int32_t* sıngle4gc::points_of(int k) {
  switch (k) {
    case 1: return &gp1;
    case 2: return &gp2;
    case 3: return &gp3;
    case 4: return &gp4;
    default: return nullptr;
  }
}

CardBoard::Few<CardBoard::PointsLabel> sıngle4gc::points_labels() const {
  return {{{{&gp1, gp_text1}, {&gp2, gp_text2}, {&gp3, gp_text3}, {&gp4, gp_text4}}}, 4};
}

std::span<const int> sıngle4gc::label_indexes() const {
  return label_set;
}

ScriptClass sıngle4gc::describe() {
  ClassBuilder<sıngle4gc> b("sıngle4gc");
  describe_card_board(b, 4);
  b.field("gp1", &sıngle4gc::gp1)
      .field("gp2", &sıngle4gc::gp2)
      .field("gp3", &sıngle4gc::gp3)
      .field("gp4", &sıngle4gc::gp4)
      .field("gp_text1", &sıngle4gc::gp_text1, "label")
      .field("gp_text2", &sıngle4gc::gp_text2, "label")
      .field("gp_text3", &sıngle4gc::gp_text3, "label")
      .field("gp_text4", &sıngle4gc::gp_text4, "label")
      .op("hedıye2", &sıngle4gc::hedıye2)
      .op("devamet", &sıngle4gc::devamet)
      .state("pairsHome", &sıngle4gc::arrived_)
      .int_op("MovePlayer", &sıngle4gc::MovePlayer)
      .looks_up(with_win_panel({std::begin(lookups), std::end(lookups)}, 3, true))
      .check([](const sıngle4gc& s, const Scene&, CheckReport& r) {
        check_board(s, 31, r);
        if (s.gp_text1.empty() || s.gp_text2.empty() || s.gp_text3.empty() || s.gp_text4.empty())
          r.errors.push_back("gp_text1 to gp_text4, the points labels, must be set");
      });
  describe_shared_fields<Sıngle4State>(b, 4);
  return b.build();
}

}  // namespace dicedare
