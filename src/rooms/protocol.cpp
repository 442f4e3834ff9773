/*
 * Reads a phone's JSON message into an Intent and names the reason when it cannot. read_intent()
 * goes from the whole to the parts: size, JSON, version, kind, field names, then the values, and
 * stops at the first thing wrong. The kinds table drives both the field check and the reading of
 * the one extra field, so a new kind needs a row there and a case in the last switch. Nothing here
 * knows the state of the game.
 */
#include "rooms/protocol.h"

#include <array>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <utility>

namespace dicedare::rooms {

using nlohmann::json;

std::string_view refusal_key(Refusal r) {
  switch (r) {
    case Refusal::TooLarge: return "too_large";
    case Refusal::Malformed: return "malformed";
    case Refusal::UnknownField: return "unknown_field";
    case Refusal::MissingField: return "missing_field";
    case Refusal::WrongType: return "wrong_type";
    case Refusal::BadValue: return "bad_value";
    case Refusal::OtherVersion: return "reload";
    case Refusal::BadToken: return "bad_token";
    case Refusal::NoSuchSeat: return "no_such_seat";
    case Refusal::SeatTaken: return "seat_taken";
    case Refusal::NotYourSeat: return "not_your_seat";
    case Refusal::LobbyClosed: return "lobby_closed";
    case Refusal::Replayed: return "replayed";
    case Refusal::Stale: return "stale";
    case Refusal::FutureRevision: return "future_revision";
    case Refusal::NotYourTurn: return "not_your_turn";
    case Refusal::NotOnShow: return "not_on_show";
    case Refusal::OwnCard: return "own_card";
    case Refusal::AlreadyVoted: return "already_voted";
    case Refusal::NotEnoughPoints: return "not_enough_points";
    case Refusal::NoSuchCard: return "no_such_card";
    case Refusal::EmptyText: return "empty_text";
    case Refusal::TextTooLong: return "text_too_long";
    case Refusal::DaresFull: return "dares_full";
    case Refusal::NoSuchDare: return "no_such_dare";
  }
  // Reached only by a value outside the enumeration; the switch has no default, so a compiler can
  // warn about a new reason without a key.
  return "malformed";
}

namespace {

struct KindRow {
  std::string_view name;
  IntentKind kind;
  std::string_view extra;  // the one field this kind adds to the common ones, or none
};

constexpr std::array<KindRow, 7> kinds{{
    {"join", IntentKind::Join, "name"},
    {"roll", IntentKind::Roll, ""},
    {"vote", IntentKind::Vote, "vote"},
    {"buy", IntentKind::Buy, ""},
    {"use", IntentKind::Use, "card"},
    {"dare", IntentKind::Dare, "text"},
    {"choose", IntentKind::Choose, "pick"},
}};

constexpr std::array<std::string_view, 6> common_fields{"v", "id", "do", "seat", "token", "rev"};

// Leaves `intent` empty, which is how a caller tells a refusal from a read intent.
ReadIntent refuse(Refusal r, std::string detail) {
  ReadIntent out;
  out.refusal = r;
  out.detail = std::move(detail);
  return out;
}

// 8 to 64 ASCII letters, digits, '-' or '_': "abc-1234" passes, "abc 1234" fails on its space. The
// ranges are compared directly so that the locale has no say.
bool id_form(const std::string& id) {
  if (id.size() < 8 || id.size() > 64) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
          c == '_'))
      return false;
  return true;
}

// A whole number in [lo, hi] that JSON gave as an integer (not 1.0, not "1", not true).
bool whole(const json& j, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
  if (j.is_number_unsigned()) {
    auto u = j.get<std::uint64_t>();
    // Compared before the cast: a number above the signed range would turn negative and could slip
    // under `hi`. This needs `hi` itself to be zero or more. The parser stores negative integers
    // as signed, so they take the next branch.
    if (u > static_cast<std::uint64_t>(hi)) return false;
    out = static_cast<std::int64_t>(u);
  } else if (j.is_number_integer()) {
    out = j.get<std::int64_t>();
  } else {
    return false;
  }
  return out >= lo && out <= hi;
}

}  // namespace

ReadIntent read_intent(std::string_view message) {
  if (message.size() > max_intent_bytes)
    return refuse(Refusal::TooLarge, std::to_string(message.size()) + " bytes");
  // With exceptions turned off, bad JSON comes back as a discarded value instead of throwing.
  json j = json::parse(message, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return refuse(Refusal::Malformed, "not a JSON object");

  // The version first: a page of another version may name fields this one does not know.
  if (!j.contains("v")) return refuse(Refusal::MissingField, "v");
  std::int64_t version = 0;
  // Version 2 goes on to be refused as "reload", while -1, 1.0 or "1" stops here as a wrong type.
  if (!whole(j["v"], 0, 1 << 20, version)) return refuse(Refusal::WrongType, "v");
  if (version != schema_version)
    return refuse(Refusal::OtherVersion, "version " + std::to_string(version));

  if (!j.contains("do")) return refuse(Refusal::MissingField, "do");
  if (!j["do"].is_string()) return refuse(Refusal::WrongType, "do");
  const std::string what = j["do"].get<std::string>();
  const KindRow* row = nullptr;
  for (const KindRow& k : kinds)
    if (k.name == what) row = &k;
  if (!row) return refuse(Refusal::BadValue, "do: " + what);

  // The extra field of another kind is unknown too: "card" in a vote is refused. The library keeps
  // keys sorted, so of several unknown fields the detail names the alphabetically first.
  for (const auto& [key, value] : j.items()) {
    bool known = key == row->extra;
    for (std::string_view f : common_fields) known = known || key == f;
    if (!known) return refuse(Refusal::UnknownField, key);
  }
  for (std::string_view f : common_fields)
    if (!j.contains(f)) return refuse(Refusal::MissingField, std::string(f));
  if (!row->extra.empty() && !j.contains(row->extra))
    return refuse(Refusal::MissingField, std::string(row->extra));

  Intent in;
  in.version = static_cast<int>(version);
  in.kind = row->kind;
  if (!j["id"].is_string()) return refuse(Refusal::WrongType, "id");
  in.id = j["id"].get<std::string>();
  if (!id_form(in.id)) return refuse(Refusal::BadValue, "id");
  std::int64_t n = 0;
  // Seat 4 or 1.5 is a number with a bad value; "1" is the wrong type. The upper bound is that of
  // the largest board, and a two-seat board narrows it later in Room::handle().
  if (!whole(j["seat"], 0, 3, n))
    return refuse(j["seat"].is_number() ? Refusal::BadValue : Refusal::WrongType, "seat");
  in.seat = static_cast<int>(n);
  if (!j["token"].is_string()) return refuse(Refusal::WrongType, "token");
  in.token = j["token"].get<std::string>();
  // Up to 2^53 a double holds whole numbers exactly, so a phone that keeps numbers as doubles
  // sends back the revision it read.
  if (!whole(j["rev"], 0, std::int64_t{1} << 53, n))
    return refuse(j["rev"].is_number() ? Refusal::BadValue : Refusal::WrongType, "rev");
  in.revision = static_cast<std::uint64_t>(n);

  // Null for roll and buy, whose cases below must not touch it; for the other kinds the presence
  // check above guarantees the field.
  const json* extra = row->extra.empty() ? nullptr : &j[std::string(row->extra)];
  switch (in.kind) {
    case IntentKind::Join:
    case IntentKind::Dare:
      if (!extra->is_string()) return refuse(Refusal::WrongType, std::string(row->extra));
      in.text = extra->get<std::string>();
      break;
    case IntentKind::Vote: {
      if (!extra->is_string()) return refuse(Refusal::WrongType, "vote");
      const std::string v = extra->get<std::string>();
      if (v != "done" && v != "notdone") return refuse(Refusal::BadValue, "vote: " + v);
      in.flag = v == "done";
      break;
    }
    case IntentKind::Use: {
      if (!extra->is_string()) return refuse(Refusal::WrongType, "card");
      const std::string c = extra->get<std::string>();
      if (c != "skip" && c != "pass") return refuse(Refusal::BadValue, "card: " + c);
      in.flag = c == "pass";
      break;
    }
    case IntentKind::Choose:
      if (!whole(*extra, 1, dare_slots, n))
        return refuse(extra->is_number() ? Refusal::BadValue : Refusal::WrongType, "pick");
      in.pick = static_cast<int>(n);
      break;
    case IntentKind::Roll:
    case IntentKind::Buy: break;
  }
  // `refusal` keeps its default of Malformed even on success, so callers must test `intent` first.
  ReadIntent out;
  out.intent = std::move(in);
  return out;
}

}  // namespace dicedare::rooms
