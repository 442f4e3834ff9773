#pragma once
// The host's side of a room, once a frame on the scene thread: it checks the intents that
// arrived and makes the accepted ones on the board, settles the group's vote on the card on
// show, and writes each phone's state when it changed. The single-screen game runs as before
// beside it; the host only adds input paths and reads what the board shows.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/room_table.h"
#include "rooms/room.h"
#include "rooms/room_transport.h"

namespace dicedare {

class AdService;
class Runtime;

class RoomHost {
 public:
  using Log = std::function<void(const std::string&)>;
  // How long the group has to vote on a card before the shared screen's buttons decide alone.
  static constexpr double vote_seconds = 15;

  RoomHost(std::string secret, rooms::RoomTransport& transport, Log log);

  // An intent as it arrived; it is checked and made on the next frame.
  void intent(std::string message);
  // One frame: the intents, the vote, the states. `now` is the game time in seconds. Does
  // nothing while no board a room plays on is on show.
  void frame(Runtime& rt, AdService* ads, double now);

  // The seats of the board the menu has chosen, while the room's panel is up in the menu: phones
  // take them there (the lobby). 0: no lobby, intents that arrive with no board on show are
  // dropped.
  void set_lobby_seats(int seats) { lobby_seats_ = seats; }
  // Called once when the lobby closes (the game's first roll, or the room closing), for the
  // owner to withdraw the short code.
  std::function<void()> on_lobby_closed;

  // Whether the shared screen left the boards for good (to the menu) after a board was on show:
  // the room is over, and its owner closes its link, which deletes its bucket. A new game on the
  // board (Play again) keeps the room and its seats.
  bool closed() const { return closed_; }

  // The intents checked so far, accepted or refused.
  std::uint64_t checked() const { return checked_; }

  rooms::Room& room() { return room_; }
  const rooms::Room& room() const { return room_; }
  const rooms::TableView& shown() const { return shown_; }

 private:
  void write_states();
  void check_intents(Runtime& rt, AdService* ads, const rooms::BoardNames* board);
  void close_lobby();

  rooms::Room room_;
  rooms::RoomTransport& transport_;
  Log log_;
  RoomTable table_;
  rooms::TableView shown_;
  std::vector<std::string> inbox_;
  std::map<std::string, std::string> written_;  // key: the state last written there
  std::uint64_t card_serial_ = 0;               // the card the vote clock runs for
  double card_since_ = 0;
  bool card_settled_ = false;
  bool board_seen_ = false;
  bool closed_ = false;
  std::uint64_t checked_ = 0;
  int lobby_seats_ = 0;
};

}  // namespace dicedare
