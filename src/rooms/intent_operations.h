#pragma once
// What an accepted intent does on the board: the same taps, operations and typing a player at
// the shared screen would make, by name, as the automation driver makes them. The one table of
// the room's reach into the game.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rooms/room.h"

namespace dicedare::rooms {

struct GameStep {
  enum class Kind { Tap, Call, Type };
  Kind kind = Kind::Call;
  std::string target;  // Tap: the object; Call: the board script's operation; Type: the field
  std::string text;    // Type only

  friend bool operator==(const GameStep&, const GameStep&) = default;
};

// The boards a room plays on: their script and dice.
struct BoardNames {
  std::string_view script;  // "sıngle2", "sıngle4gc"
  std::string_view dice;    // the object a player taps to roll
  int seats;
};
// The board whose script is `script`, if a room can play on it.
std::optional<BoardNames> room_board(std::string_view script);

// The steps of `action` on `board`. Seat k owns power-up pair k + 1 (cards 2k + 1 and 2k + 2).
std::vector<GameStep> steps_for(const BoardNames& board, const Action& action);

}  // namespace dicedare::rooms
