#pragma once
// The menu's offer to go on with a game in progress (board/saved_game.h): a panel that shows
// while a game is kept. Go on opens its board as the players left it, for no life (the game
// was paid for when it began); New game forgets it.

#include "platform/script.h"

namespace dicedare {

class GameOffer final : public Script {
 public:
  ObjectRef panel;  // the panel that offers

  void on_start() override;
  // Opens the kept game's board, which then goes on with it.
  void go_on();
  // Forgets the kept game and closes the panel.
  void new_game();

  static ScriptClass describe();
};

}  // namespace dicedare
