/*
 * The store is the one record of a kept game: the scene's start reads it to show or hide the
 * panel, and going on reads it again rather than remember the first answer.
 */
#include "menu/game_offer.h"

#include "board/saved_game.h"
#include "platform/runtime.h"
#include "platform/store.h"

namespace dicedare {

void GameOffer::on_start() {
  Store* store = services().store;
  std::string problem;
  const int board = store ? saved_game_scene(*store, problem) : 0;
  if (!problem.empty()) {
    // Damaged, or of another version: nothing to offer, and nothing to try again next time.
    if (services().warn)
      services().warn("the saved game is left out (" + problem + "): a new game begins");
    // A problem is reported only after a store was found, so the pointer is not null here.
    if (clear_saved_game(*store)) store->flush();
  }
  if (board != 0 && !shown(panel)) show(panel);
  if (board == 0 && shown(panel)) hide(panel);
}

void GameOffer::go_on() {
  if (!shown(panel) || !services().store) return;
  std::string problem;
  const int board = saved_game_scene(*services().store, problem);
  // With no board to open any more, the record is cleared and the panel closes.
  if (board == 0) return new_game();
  // Set before the load is requested, so the request is in place when the board starts.
  runtime().shared<GoOnRequest>().scene = board;
  runtime().request_load(board);
}

void GameOffer::new_game() {
  if (Store* store = services().store; store && clear_saved_game(*store)) store->flush();
  if (shown(panel)) hide(panel);
}

ScriptClass GameOffer::describe() {
  return ClassBuilder<GameOffer>("GameOffer")
      .field("panel", &GameOffer::panel)
      .op("goOn", &GameOffer::go_on)
      .op("newGame", &GameOffer::new_game)
      .check([](const GameOffer& o, const Scene&, CheckReport& r) {
        if (o.panel.empty()) r.errors.push_back("panel, the panel that offers, is not set");
      })
      .build();
}

}  // namespace dicedare
