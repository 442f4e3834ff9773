#pragma once
// The board as a room sees it: what the shared screen shows, read off the scene by name, and an
// accepted intent made on it as a player at the screen makes it (a tap on the dice, a button's
// operation, typing into a field), through the same paths the automation driver takes.

#include <optional>
#include <string>
#include <vector>

#include "rooms/intent_operations.h"
#include "rooms/table_view.h"

namespace dicedare {

class AdService;
class Runtime;

class RoomTable {
 public:
  // The board of the scene on show, when a room can be played on it.
  static std::optional<rooms::BoardNames> board_on_show(const Runtime& rt);

  // What the board shows now. Called once a frame: it counts the cards drawn and remembers
  // whose roll drew the card on show.
  rooms::TableView read(const Runtime& rt, const rooms::BoardNames& board);

  // Makes the steps on the board. False, with what was missing, when an object or operation the
  // steps name is not there; the steps before it were made.
  static bool make(Runtime& rt, AdService* ads, const rooms::BoardNames& board,
                   const std::vector<rooms::GameStep>& steps, std::string& problem);

 private:
  bool card_was_shown_ = false;
  std::uint64_t card_serial_ = 0;
  int last_roller_ = -1;
  int card_seat_ = -1;
};

}  // namespace dicedare
