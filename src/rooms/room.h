#pragma once
// A room on the host: who sits where, which intents were applied, who wrote which custom dare,
// the votes on the card on show. It checks each intent against the game as the board shows it
// and turns an accepted one into an Action; it writes the state each phone may see. No
// transport and no game here: the host gives it the messages and a TableView.

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "rooms/protocol.h"
#include "rooms/table_view.h"

namespace dicedare::rooms {

// What an accepted intent does to the game (the operations are in intent_operations.h).
struct Action {
  enum class Kind { None, Roll, Done, NotDone, Buy, UseSkip, UsePass, TypeDare, ChooseDare };
  Kind kind = Kind::None;
  int seat = -1;
  int slot = 0;  // TypeDare: the custom-dare field (1 to 10); ChooseDare: the dare picked
  std::string text;
};

struct Outcome {
  bool accepted = false;
  Refusal refusal = Refusal::Malformed;
  std::string detail;  // for the host's log
  Action action;       // None for an accepted join or a vote that decides nothing yet
};

struct VoteCount {
  int done = 0;
  int not_done = 0;
};

class Room {
 public:
  explicit Room(std::string secret);

  const std::string& secret() const { return secret_; }

  // Checks one message from a phone against the table on show. An accepted intent's id is
  // remembered: the same id again is refused as replayed and changes nothing.
  Outcome handle(std::string_view message, const TableView& shown);

  // The host wrote the phones' states for `shown` at revisions first..last of the bucket. An
  // intent about a turn, a card or a purchase must have seen the state of the current phase.
  void state_written(std::uint64_t first, std::uint64_t last, const TableView& shown);

  // The votes on the card on show, and the result once every other seated player voted or the
  // time is up: the majority of those who voted; a tie or no vote leaves it to the shared screen.
  VoteCount votes(const TableView& shown) const;
  std::optional<Action> vote_result(const TableView& shown, bool time_up) const;

  // Joining stops when the game starts (the host closes the lobby at its first roll); seated
  // phones may still come back.
  void close_lobby() { lobby_open_ = false; }
  bool lobby_open() const { return lobby_open_; }

  // The public state every phone reads before it has a seat, and the state of one seat.
  std::string table_state(const TableView& shown) const;
  std::string seat_state(int seat, const TableView& shown) const;

  // The last revision of the bucket the host wrote (0 before the first write).
  std::uint64_t revision() const { return revision_; }

  bool seated(int seat) const;
  const std::string& name(int seat) const;
  // The seat that wrote custom dare `slot` (1 to 10), -1 for one typed on the shared screen.
  int dare_author(int slot) const;

 private:
  struct Seat {
    std::string token;  // empty: free
    std::string name;
    std::deque<std::string> applied;  // ids of its accepted intents, the latest last
    std::optional<std::pair<std::string, std::string>> answer;  // last intent: id, refusal key
  };
  Outcome check(const Intent& in, const TableView& shown);
  bool phase_bound(IntentKind k) const;

  std::string secret_;
  bool lobby_open_ = true;
  std::array<Seat, max_seats> seats_;
  std::array<int, dare_slots> dare_author_;
  std::uint64_t revision_ = 0;        // the last revision written
  std::uint64_t phase_revision_ = 0;  // the first revision of the phase on show
  std::tuple<int, bool, std::uint64_t, bool> phase_{-2, false, 0, false};
  std::uint64_t vote_serial_ = 0;
  std::array<std::optional<bool>, max_seats> vote_{};
};

}  // namespace dicedare::rooms
