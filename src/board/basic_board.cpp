#include "board/basic_board.h"

#include <nlohmann/json.hpp>

#include "board/follow_the_path.h"
#include "board/shared_fields.h"
#include "board/turn_marks.h"
#include "board/turns.h"
#include "cards/card_kinds.h"
#include "cards/draw.h"
#include "platform/runtime.h"
#include "presentation/game_sounds.h"

namespace dicedare {

namespace {
const char* const lookups[] = {"Player1MoveText", "Player2MoveText", "Player3MoveText",
                               "Player4MoveText", "cezaP", "cbutton", "Player1", "Player2",
                               "Player3", "Player4", "Dice"};
}  // namespace

BoardState& GameControl::state() {
  return runtime().shared<BasicBoardState>();
}

void GameControl::on_start() {
  BoardState& st = state();
  for (std::size_t k = 0; k < 4; ++k)
    st.moveText[k] = find("Player" + std::to_string(k + 1) + "MoveText");
  st.cezaGoster = find("cezaP");
  st.buttonAc = find("cbutton");
  for (std::size_t k = 0; k < 4; ++k) st.player[k] = find("Player" + std::to_string(k + 1));
  st.dd = find("Dice");
  find_win_panel([this](const std::string& n) { return find(n); }, st, 4, false);
  for (int k = 1; k <= 4; ++k) stop_token(runtime(), st, k);
  hide(st.cezaGoster);
  hide(st.buttonAc);
  show(st.moveText[0]);
  hide(st.moveText[1]);
  hide(st.moveText[2]);
  hide(st.moveText[3]);
  hide_win_panel(runtime(), st);
  // Every load is a new game; only the last card and roll carry over.
  st.startWaypoint = {0, 0, 0, 0};
  st.gameOver = false;
  find_turn_marks(runtime(), st, 4);
}

void GameControl::MovePlayer(Runtime& rt, std::int32_t playerToMove) {
  if (playerToMove < 1 || playerToMove > 4) return;
  release_token(rt, rt.shared<BasicBoardState>(), playerToMove);
}

void GameControl::update() {
  for (int k = 1; k <= 4; ++k) landing_check(k);
  BoardState& st = state();
  for (int k = 1; k <= 4; ++k) {
    if (!finished(runtime(), st, k)) continue;
    if (k == 2) {
      hide(st.moveText[0]);
      hide(st.moveText[1]);
    }
    if (!st.gameOver) celebrate(runtime(), st.player[static_cast<std::size_t>(k - 1)]);
    st.gameOver = true;
    end_of_game(k);
  }
  mark_turn(runtime(), st, 4);
}

void GameControl::end_of_game(int k) {
  if (winner_ != 0) return;
  winner_ = k;
  BoardState& st = state();
  for (ObjectRef t : st.moveText) hide(t);
  put_card_away(runtime(), st);
  open_win_panel(runtime(), st, k, {}, false);
}

void GameControl::tekrar() {
  play_again(runtime(), services(), state());
}

void GameControl::gecıs() {
  runtime().request_load(0);
}

void GameControl::landing_check(int k) {
  BoardState& st = state();
  const std::optional<std::int32_t> w = stop_if_arrived(runtime(), st, k);
  if (!w) return;
  const auto at = static_cast<std::size_t>(k - 1);
  const std::size_t next = (at + 1) % 4;  // the text rotates over all four tokens
  for (std::size_t i = 0; i < 4; ++i) {
    if (i == next)
      show(st.moveText[i]);
    else
      hide(st.moveText[i]);
  }
  hide(st.dd);
  hide(st.cezaGoster);
  show(st.buttonAc);
  st.startWaypoint[at] = *w - 1;
  st.drawer = k;
  movePlayerTo(st.startWaypoint[at]);
}

void GameControl::movePlayerTo(std::int32_t location) {
  switch (square_card(location)) {
    case CardKind::Question: return randomMeth();
    case CardKind::Dare: return randomMethR();
    case CardKind::Luck: return randomMethY();
    case CardKind::Song: return randomMethS();
    default: return;  // continue squares and the squares off the table give no card here
  }
}

void GameControl::random_draw(Deck deck, const char* operation, CardKind kind) {
  state().lastDraw = operation;
  draw_random(runtime(), state(), deck);
  head(kind);
}

void GameControl::randomMethS() {
  state().lastDraw = "randomMethS";
  draw_fixed(runtime(), state(), basic_song_card);
  head(CardKind::Song);
}

void GameControl::head(CardKind kind) {
  // The board names its kinds in its legend; the plain Turkish names otherwise.
  const SceneObject* legend =
      get(scene().find_any(std::string("legend-") + card_kind_name(kind) + "-name"));
  const std::string title =
      legend && legend->label ? legend->label->text : std::string(card_title(kind, 2));
  head_card(runtime(), state(), title, state().drawer);
  play_cue(runtime(), Cue::Card);
}

void GameControl::butıs() {
  close_card(runtime(), state());
  play_cue(runtime(), Cue::Done);
}

void GameControl::button() {
  show(state().buttonAc);
}

ScriptClass GameControl::describe() {
  ClassBuilder<GameControl> b("GameControl");
  b.op("randomMeth", &GameControl::randomMeth)
      .op("randomMethR", &GameControl::randomMethR)
      .op("randomMethY", &GameControl::randomMethY)
      .op("randomMethS", &GameControl::randomMethS)
      .op("butıs", &GameControl::butıs)
      .op("button", &GameControl::button)
      .op("tekrar", &GameControl::tekrar)
      .op("gecıs", &GameControl::gecıs)
      .state("winner", &GameControl::winner_)
      .int_op("MovePlayer", &GameControl::MovePlayer)
      .int_op("movePlayerTo", &GameControl::movePlayerTo)
      .looks_up(with_win_panel({std::begin(lookups), std::end(lookups)}, 4, false));
  describe_shared_fields<BasicBoardState>(b, 4);
  return b.build();
}

}  // namespace dicedare
