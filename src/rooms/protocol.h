#pragma once
// The room's messages as they travel: an intent from a phone (JSON, one object) read into a
// checked Intent, and the reasons a host gives when it refuses one. docs/rooms.md has the schema.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dicedare::rooms {

// The schema's version. A phone sends it in every intent and finds it in every state it reads;
// a page that speaks another version tells its player to reload.
inline constexpr int schema_version = 1;
// An intent longer than this is refused unread.
inline constexpr std::size_t max_intent_bytes = 4096;
// The custom dares a board holds, and the characters of one.
inline constexpr int dare_slots = 10;
inline constexpr std::size_t dare_max_chars = 60;

// What a phone asks for.
enum class IntentKind { Join, Roll, Vote, Buy, Use, Dare, Choose };

// Why an intent was refused. Each has a stable key the phone translates for its player.
enum class Refusal {
  TooLarge,
  Malformed,
  UnknownField,
  MissingField,
  WrongType,
  BadValue,
  OtherVersion,
  BadToken,
  NoSuchSeat,
  SeatTaken,
  NotYourSeat,
  LobbyClosed,
  Replayed,
  Stale,
  FutureRevision,
  NotYourTurn,
  NotOnShow,
  OwnCard,
  AlreadyVoted,
  NotEnoughPoints,
  NoSuchCard,
  EmptyText,
  TextTooLong,
  DaresFull,
  NoSuchDare,
};
std::string_view refusal_key(Refusal r);

struct Intent {
  int version = 0;
  std::string id;  // the phone's own id of this intent: applied at most once
  IntentKind kind = IntentKind::Roll;
  int seat = 0;                // 0-based
  std::string token;           // the seat's token
  std::uint64_t revision = 0;  // the revision of the state the phone acted on
  // Per kind: the name (Join), the dare (Dare); the vote (Vote: true is done); the card (Use:
  // false is the skip card, true the pass card); the dare picked (Choose, 1 to 10).
  std::string text;
  bool flag = false;
  int pick = 0;
};

struct ReadIntent {
  std::optional<Intent> intent;
  Refusal refusal = Refusal::Malformed;
  std::string detail;  // for the host's log: which field, which value
};

// Reads one intent as it arrived: size, JSON, its fields and their types. Says nothing yet about
// whether the game allows it.
ReadIntent read_intent(std::string_view message);

}  // namespace dicedare::rooms
