// Arbitrary messages sent to a room with two seated phones, a card on show and a dare of each:
// a refused message changes nothing any seat sees but its own answer, an accepted one is never
// applied twice, and no seat's state holds the other seat's dare.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "rooms/room.h"

namespace {

using namespace dicedare::rooms;
using nlohmann::json;

json without_answer(const std::string& state) {
  json j = json::parse(state);  // throws, and so fails, on a state that is not JSON
  j.erase("answer");
  return j;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view message(reinterpret_cast<const char*>(data), size);
  Room room("0123456789abcdef0123456789abcdef");
  TableView shown;
  shown.turn_seat = 0;
  shown.dice_shown = true;
  room.state_written(1, 2, shown);
  const std::string tokens[2] = {std::string(32, 'a'), std::string(32, 'b')};
  for (int s = 0; s < 2; ++s)
    room.handle(json{{"v", 1},
                     {"id", "join-seat-" + std::to_string(s)},
                     {"do", "join"},
                     {"seat", s},
                     {"token", tokens[s]},
                     {"rev", 2},
                     {"name", "P"}}
                    .dump(),
                shown);
  for (int s = 0; s < 2; ++s)
    room.handle(json{{"v", 1},
                     {"id", "dare-seat-" + std::to_string(s)},
                     {"do", "dare"},
                     {"seat", s},
                     {"token", tokens[s]},
                     {"rev", 2},
                     {"text", s ? "SECRET-OF-ONE" : "SECRET-OF-ZERO"}}
                    .dump(),
                shown);
  shown.dares[0] = "SECRET-OF-ZERO";
  shown.dares[1] = "SECRET-OF-ONE";
  shown.card_shown = true;
  shown.card_seat = 1;
  shown.card_serial = 1;
  room.state_written(3, 5, shown);

  const json before[2] = {without_answer(room.seat_state(0, shown)),
                          without_answer(room.seat_state(1, shown))};
  const std::string table = room.table_state(shown);
  const Outcome first = room.handle(message, shown);
  if (!first.accepted) {
    if (first.action.kind != Action::Kind::None) __builtin_trap();
    if (room.table_state(shown) != table) __builtin_trap();
    for (int s = 0; s < 2; ++s)
      if (without_answer(room.seat_state(s, shown)) != before[s]) __builtin_trap();
  } else if (room.handle(message, shown).accepted) {
    __builtin_trap();  // the same intent twice
  }
  if (room.seat_state(0, shown).find("SECRET-OF-ONE") != std::string::npos ||
      room.seat_state(1, shown).find("SECRET-OF-ZERO") != std::string::npos ||
      room.table_state(shown).find("SECRET") != std::string::npos)
    __builtin_trap();
  return 0;
}
