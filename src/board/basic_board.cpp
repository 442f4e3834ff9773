/*
 * Runs a board on which four tokens take turns in rotation. At the start it finds its scene
 * objects and puts them in their opening state. In each update a token that has arrived passes the
 * turn on and draws the card of its square, and a token at the end opens the win panel. The
 * handles, squares and drawer live in state shared through the runtime, which the static move
 * function reaches without a board object; the winner is kept in the script itself.
 */
#include "board/basic_board.h"

#include <nlohmann/json.hpp>

#include "board/card_draw.h"
#include "board/path_follower.h"
#include "board/shared_fields.h"
#include "board/turn_marks.h"
#include "board/turns.h"
#include "cards/card_kinds.h"
#include "platform/runtime.h"
#include "presentation/game_sounds.h"

namespace dicedare {

namespace {
// Must name the same objects that on_start finds by hand. The names of the win panel are added in
// describe.
const char* const lookups[] = {
    "Player1MoveText", "Player2MoveText", "Player3MoveText", "Player4MoveText", "cezaP", "cbutton",
    "Player1",         "Player2",         "Player3",         "Player4",         "Dice"};
}  // namespace

// Returned as the base type, which is what the shared turn, card and win panel functions work on.
BoardState& BasicBoard::state() {
  return runtime().shared<BasicBoardState>();
}

void BasicBoard::on_start() {
  BoardState& st = state();
  // Slots count from 0 and object names from 1: slot 0 holds "Player1MoveText".
  for (std::size_t k = 0; k < 4; ++k)
    st.turn_texts[k] = find("Player" + std::to_string(k + 1) + "MoveText");
  st.card_panel = find("cezaP");
  st.confirm_button = find("cbutton");
  for (std::size_t k = 0; k < 4; ++k) st.tokens[k] = find("Player" + std::to_string(k + 1));
  st.dice = find("Dice");
  find_win_panel([this](const std::string& n) { return find(n); }, st, 4,
                 KeepPlayingButton::Absent);
  // Tokens stand still from the first frame until move_player releases one.
  for (int k = 1; k <= 4; ++k) stop_token(runtime(), st, k);
  hide(st.card_panel);
  hide(st.confirm_button);
  show(st.turn_texts[0]);
  hide(st.turn_texts[1]);
  hide(st.turn_texts[2]);
  hide(st.turn_texts[3]);
  hide_win_panel(runtime(), st);
  // Every load is a new game; only the last card and roll carry over.
  st.start_squares = {0, 0, 0, 0};
  st.game_over = false;
  find_turn_marks(runtime(), st, 4);
}

void BasicBoard::move_player(Runtime& rt, std::int32_t token) {
  // Other numbers are ignored, as there is no token to release.
  if (token < 1 || token > 4) return;
  release_token(rt, rt.shared<BasicBoardState>(), token);
}

void BasicBoard::update() {
  // Landings come before the finish, so a card drawn in this frame by a token that is also at the
  // end is put away again by end_of_game.
  for (int k = 1; k <= 4; ++k) landing_check(k);
  BoardState& st = state();
  for (int k = 1; k <= 4; ++k) {
    if (!finished(runtime(), st, k)) continue;
    if (k == 2) {
      hide(st.turn_texts[0]);
      hide(st.turn_texts[1]);
    }
    // game_over is still false for the first token that finishes, so the celebration plays once
    // although a finished token can come through here on many frames.
    if (!st.game_over) celebrate(runtime(), st.tokens[static_cast<std::size_t>(k - 1)]);
    st.game_over = true;
    end_of_game(k);
  }
  mark_turn(runtime(), st, 4);
}

void BasicBoard::end_of_game(int k) {
  // The first token to finish stays the winner; later calls, for it or for another token, do
  // nothing.
  if (winner_ != 0) return;
  winner_ = k;
  BoardState& st = state();
  for (ObjectRef t : st.turn_texts) hide(t);
  put_card_away(runtime(), st);
  open_win_panel(runtime(), st, k, {}, KeepPlaying::NotOffered);
}

void BasicBoard::start_again() {
  play_again(runtime(), services(), state());
}

void BasicBoard::back_to_menu() {
  runtime().request_load(0);
}

void BasicBoard::landing_check(int k) {
  BoardState& st = state();
  const std::optional<std::int32_t> w = stop_if_arrived(runtime(), st, k);
  if (!w) return;
  const auto at = static_cast<std::size_t>(k - 1);
  // For token 4 `at` is 3, and (3 + 1) % 4 is 0, so the text of the first player comes up again.
  const std::size_t next = (at + 1) % 4;  // the text rotates over all four tokens
  for (std::size_t i = 0; i < 4; ++i) {
    if (i == next)
      show(st.turn_texts[i]);
    else
      hide(st.turn_texts[i]);
  }
  hide(st.dice);
  hide(st.card_panel);
  show(st.confirm_button);
  // A token stopped with waypoint 6 stands on square 5.
  st.start_squares[at] = *w - 1;
  // Set before the draw, because the card's heading reads the drawer.
  st.drawer = k;
  draw_for_square(st.start_squares[at]);
}

void BasicBoard::draw_for_square(std::int32_t location) {
  switch (square_card(location)) {
    case CardKind::Question: return draw_question();
    case CardKind::Dare: return draw_dare();
    case CardKind::Luck: return draw_luck();
    case CardKind::Song: return draw_song();
    // Continue squares and the squares off the table give no card here.
    case CardKind::Continue:
    case CardKind::ChooseYourOwn:
    case CardKind::None: return;
  }
}

void BasicBoard::random_draw(Deck deck, const char* operation, CardKind kind) {
  // Keeps the name under which describe registers the same draw, so a change of one needs a change
  // of the other.
  state().last_draw_operation = operation;
  draw_random(runtime(), state(), deck);
  head(kind);
}

void BasicBoard::draw_song() {
  state().last_draw_operation = "randomMethS";
  draw_fixed(runtime(), state(), basic_song_card);
  head(CardKind::Song);
}

void BasicBoard::head(CardKind kind) {
  // The board names its kinds in its legend; the plain Turkish names otherwise.
  const SceneObject* legend =
      get(scene().find_any(std::string("legend-") + card_kind_name(kind) + "-name"));
  // A legend object without a label falls back to the built-in title as well.
  const std::string title =
      legend && legend->label ? legend->label->text : std::string(card_title(kind, 2));
  head_card(runtime(), state(), title, state().drawer);
  play_cue(runtime(), Cue::Card);
}

void BasicBoard::confirm_dare() {
  close_card(runtime(), state());
  play_cue(runtime(), Cue::Done);
}

void BasicBoard::show_confirm_button() {
  show(state().confirm_button);
}

ScriptClass BasicBoard::describe() {
  // The scripted names go with the methods one by one and are not the C++ names; "tekrar", for
  // example, runs start_again.
  ClassBuilder<BasicBoard> b("GameControl");
  b.op("randomMeth", &BasicBoard::draw_question)
      .op("randomMethR", &BasicBoard::draw_dare)
      .op("randomMethY", &BasicBoard::draw_luck)
      .op("randomMethS", &BasicBoard::draw_song)
      .op("butıs", &BasicBoard::confirm_dare)
      .op("button", &BasicBoard::show_confirm_button)
      .op("tekrar", &BasicBoard::start_again)
      .op("gecıs", &BasicBoard::back_to_menu)
      .state("winner", &BasicBoard::winner_)
      .int_op("MovePlayer", &BasicBoard::move_player)
      .int_op("movePlayerTo", &BasicBoard::draw_for_square)
      .looks_up(
          with_win_panel({std::begin(lookups), std::end(lookups)}, 4, KeepPlayingButton::Absent));
  describe_shared_fields<BasicBoardState>(b, 4);
  return b.build();
}

}  // namespace dicedare
