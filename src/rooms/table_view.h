#pragma once
// What the shared screen shows, as the room needs it: read off the board each frame by the host
// and given to the room to check intents against and to build the phones' states from.

#include <array>
#include <cstdint>
#include <string>

#include "rooms/protocol.h"

namespace dicedare::rooms {

inline constexpr int max_seats = 4;

struct SeatShown {
  int points = 0;
  bool skip_card = false;  // holds an unused skip card
  bool pass_card = false;  // holds an unused pass card
};

struct TableView {
  // No board on show yet: the menu's lobby, where phones take the seats of the board chosen and
  // nothing else.
  bool lobby = false;
  int seats = 2;                  // seats of the board on show (or chosen, in the lobby): 2 or 4
  int turn_seat = -1;             // whose roll it is; -1 when nobody's
  bool dice_shown = false;        // the dice can be rolled
  bool card_shown = false;        // a drawn card waits for Done / Not done
  int card_seat = -1;             // who drew it
  std::uint64_t card_serial = 0;  // counts the cards drawn, so a vote belongs to one card
  bool choose_card = false;       // the card tells its player to choose a dare of the group's
  std::string card_kind;  // "question", "dare", "luck", "song", "continue", "choose", "rule"
  std::string card_text;
  int winner = -1;  // the seat that won, once the game is over
  std::array<SeatShown, max_seats> seat{};
  std::array<std::string, dare_slots> dares{};  // what the custom-dare fields hold
};

}  // namespace dicedare::rooms
