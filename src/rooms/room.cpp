/*
 * Decides what a phone's message may do to the shared game and writes the JSON states that phones
 * read back. handle() reads the message, settles who holds the seat and stops repeats, then
 * check() holds the intent against the table as shown and returns an action for the caller to
 * play. Seats, votes, dare authors and revisions live in the room; points, cards and dare texts
 * come from the view. An accepted vote carries no action, so the caller has to ask vote_result().
 * state_written() must follow the writes, because intents are judged by the revisions it records.
 */
#include "rooms/room.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "board/player_names.h"
#include "platform/utf8.h"
#include "rooms/room_keys.h"

namespace dicedare::rooms {

using nlohmann::json;

namespace {

// The ids a seat's phone may resend are those of its last intents; an older one is long applied.
constexpr std::size_t remembered_ids = 256;
constexpr int power_up_price = 10;

Outcome refused(Refusal r, std::string detail = {}) {
  Outcome o;
  o.refusal = r;
  o.detail = std::move(detail);
  return o;
}

// Strips spaces only, not tabs or other blanks: "  Al i " has its first letter at 2 and its last
// at 5, which leaves the 4 characters "Al i".
std::string trimmed(std::string s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

Room::Room(std::string secret) : secret_(std::move(secret)) {
  // -1 means no author; a zero would credit seat 0 with every dare.
  dare_author_.fill(-1);
}

bool Room::seated(int seat) const {
  return seat >= 0 && seat < max_seats && !seats_[seat].token.empty();
}

const std::string& Room::name(int seat) const {
  return seats_.at(seat).name;
}

// `slot` counts from 1, as on the board; one out of range throws.
int Room::dare_author(int slot) const {
  return dare_author_.at(slot - 1);
}

// These kinds answer what is on the screen at that moment, so they go stale when it changes.
// Joining, buying and adding a dare still make sense on an older state.
bool Room::phase_bound(IntentKind k) const {
  return k == IntentKind::Roll || k == IntentKind::Vote || k == IntentKind::Use ||
         k == IntentKind::Choose;
}

Outcome Room::handle(std::string_view message, const TableView& shown) {
  ReadIntent read = read_intent(message);
  if (!read.intent) return refused(read.refusal, std::move(read.detail));
  const Intent& in = *read.intent;
  // Must come before the seat is indexed; read_intent() has already ruled out negative seats.
  if (in.seat >= shown.seats) return refused(Refusal::NoSuchSeat, std::to_string(in.seat));
  if (!is_key_form(in.token)) return refused(Refusal::BadToken);
  Seat& seat = seats_[in.seat];
  // A free seat is nobody's own, so anything but a join to it is refused. A join with the seat's
  // own token passes, which lets a phone come back or change its name.
  const bool own = !seat.token.empty() && same_key(seat.token, in.token);
  if (in.kind != IntentKind::Join && !own) return refused(Refusal::NotYourSeat);
  if (in.kind == IntentKind::Join && !seat.token.empty() && !own)
    return refused(Refusal::SeatTaken);

  // From here the sender holds the seat (or is taking a free one): its phone hears the answer.
  Outcome o;
  if (own && std::find(seat.applied.begin(), seat.applied.end(), in.id) != seat.applied.end())
    o = refused(Refusal::Replayed, in.id);
  else
    o = check(in, shown);
  // A join refused on a free seat leaves no answer behind. An empty reason means accepted.
  if (!seat.token.empty() || o.accepted)
    seat.answer = {in.id, o.accepted ? std::string() : std::string(refusal_key(o.refusal))};
  if (o.accepted) {
    // Only accepted ids are kept, so a refused intent may be sent again under the same id. The
    // 257th accepted one pushes out the oldest.
    seat.applied.push_back(in.id);
    if (seat.applied.size() > remembered_ids) seat.applied.pop_front();
  }
  return o;
}

Outcome Room::check(const Intent& in, const TableView& shown) {
  if (in.revision > revision_) return refused(Refusal::FutureRevision, std::to_string(in.revision));
  if (phase_bound(in.kind) && in.revision < phase_revision_)
    return refused(Refusal::Stale,
                   std::to_string(in.revision) + " < " + std::to_string(phase_revision_));
  if (shown.lobby && in.kind != IntentKind::Join) return refused(Refusal::NotOnShow, "the lobby");
  Seat& seat = seats_[in.seat];
  const SeatShown& mine = shown.seat[in.seat];
  Outcome ok;
  ok.accepted = true;
  ok.action.seat = in.seat;
  using K = Action::Kind;
  switch (in.kind) {
    case IntentKind::Join: {
      // A closed lobby keeps new players out, but one who already holds the seat gets through.
      if (seat.token.empty() && !lobby_open_) return refused(Refusal::LobbyClosed);
      std::string name = trimmed(typed_text(in.text));
      if (utf8_length(name) > player_name_max_chars) return refused(Refusal::TextTooLong);
      seat.token = in.token;
      seat.name = std::move(name);
      return ok;
    }
    case IntentKind::Roll:
      if (!shown.dice_shown || shown.winner >= 0) return refused(Refusal::NotOnShow);
      if (in.seat != shown.turn_seat) return refused(Refusal::NotYourTurn);
      ok.action.kind = K::Roll;
      return ok;
    case IntentKind::Vote:
      if (!shown.card_shown) return refused(Refusal::NotOnShow);
      if (in.seat == shown.card_seat) return refused(Refusal::OwnCard);
      // Votes of the last card are cleared by the first vote on a new one. This has to precede the
      // check below, or a vote on the old card would count as already cast.
      if (vote_serial_ != shown.card_serial) {
        vote_serial_ = shown.card_serial;
        vote_.fill(std::nullopt);
      }
      if (vote_[in.seat]) return refused(Refusal::AlreadyVoted);
      vote_[in.seat] = in.flag;
      return ok;  // the result comes from vote_result
    case IntentKind::Buy:
      if (mine.points < power_up_price) return refused(Refusal::NotEnoughPoints);
      ok.action.kind = K::Buy;
      return ok;
    case IntentKind::Use:
      if (!(in.flag ? mine.pass_card : mine.skip_card)) return refused(Refusal::NoSuchCard);
      ok.action.kind = in.flag ? K::UsePass : K::UseSkip;
      return ok;
    case IntentKind::Dare: {
      std::string text = trimmed(typed_text(in.text));
      if (text.empty()) return refused(Refusal::EmptyText);
      if (utf8_length(text) > dare_max_chars) return refused(Refusal::TextTooLong);
      int slot = 0;
      // The author is set on acceptance, perhaps before the text shows in the view. Testing both
      // keeps two quick dares from landing in the same slot.
      for (int i = 0; i < dare_slots && !slot; ++i)
        if (shown.dares[i].empty() && dare_author_[i] < 0) slot = i + 1;
      if (!slot) return refused(Refusal::DaresFull);
      dare_author_[slot - 1] = in.seat;
      ok.action.kind = K::TypeDare;
      ok.action.slot = slot;
      ok.action.text = std::move(text);
      return ok;
    }
    case IntentKind::Choose:
      if (!shown.card_shown || !shown.choose_card) return refused(Refusal::NotOnShow);
      if (in.seat != shown.card_seat) return refused(Refusal::NotYourTurn);
      // read_intent() limits picks to 1 to 10, so the index is in range.
      if (shown.dares[in.pick - 1].empty()) return refused(Refusal::NoSuchDare);
      ok.action.kind = K::ChooseDare;
      ok.action.slot = in.pick;
      return ok;
  }
  return refused(Refusal::Malformed);
}

// If writes 41 to 44 show a new phase, a roll based on 40 is stale, one based on 41 to 44 is
// current, and 45 is refused as a future revision. Points and the winner are not part of the
// phase, so a change in them alone leaves older intents valid.
void Room::state_written(std::uint64_t first, std::uint64_t last, const TableView& shown) {
  auto phase =
      std::make_tuple(shown.turn_seat, shown.dice_shown, shown.card_serial, shown.card_shown);
  if (phase != phase_) {
    phase_ = phase;
    phase_revision_ = first;
  }
  revision_ = std::max(revision_, last);
}

VoteCount Room::votes(const TableView& shown) const {
  VoteCount c;
  // Until someone votes on a new card, the stored votes still belong to the last one and count as
  // none.
  if (!shown.card_shown || vote_serial_ != shown.card_serial) return c;
  for (int s = 0; s < shown.seats; ++s)
    if (vote_[s]) ++(*vote_[s] ? c.done : c.not_done);
  return c;
}

std::optional<Action> Room::vote_result(const TableView& shown, bool time_up) const {
  if (!shown.card_shown) return std::nullopt;
  const VoteCount c = votes(shown);
  int voters = 0;
  for (int s = 0; s < shown.seats; ++s)
    if (s != shown.card_seat && seated(s)) ++voters;
  // With four seats taken, a card has three voters. Two "done" votes wait for the third, although
  // they already outnumber it, unless time is up; then they win 2 to 0.
  if (!time_up && c.done + c.not_done < voters) return std::nullopt;
  // A tie, 0 to 0 included, gives no result even when time is up, so the caller must cope with a
  // card left undecided.
  if (c.done == c.not_done) return std::nullopt;
  Action a;
  a.kind = c.done > c.not_done ? Action::Kind::Done : Action::Kind::NotDone;
  a.seat = shown.card_seat;
  return a;
}

// Carries neither tokens nor dares. A seat's place in both arrays is its number, so free seats are
// listed too.
std::string Room::table_state(const TableView& shown) const {
  json names = json::array(), taken = json::array();
  for (int s = 0; s < shown.seats; ++s) {
    taken.push_back(seated(s));
    names.push_back(seats_[s].name);
  }
  return json{{"v", schema_version},   {"seats", shown.seats}, {"lobby", lobby_open_},
              {"taken", taken},        {"names", names},       {"turn", shown.turn_seat},
              {"winner", shown.winner}}
      .dump();
}

std::string Room::seat_state(int s, const TableView& shown) const {
  const Seat& seat = seats_.at(s);
  json points = json::array(), names = json::array();
  for (int i = 0; i < shown.seats; ++i) {
    points.push_back(shown.seat[i].points);
    names.push_back(seats_[i].name);
  }
  // Stays null when no card is up, which sets that case apart from a card with empty text.
  json card = nullptr;
  if (shown.card_shown)
    card = {{"kind", shown.card_kind},
            {"text", shown.card_text},
            {"seat", shown.card_seat},
            {"choose", shown.choose_card}};
  // A seat sees the texts of its own dares; the others only count. The player choosing a dare
  // sees every one to choose from, with no author.
  json mine = json::array(), choices = json::array();
  int count = 0;
  for (int i = 0; i < dare_slots; ++i) {
    if (shown.dares[i].empty()) continue;
    ++count;
    // A dare with no recorded author is counted but is nobody's own.
    if (dare_author_[i] == s) mine.push_back({{"slot", i + 1}, {"text", shown.dares[i]}});
    if (shown.card_shown && shown.choose_card && shown.card_seat == s)
      choices.push_back({{"pick", i + 1}, {"text", shown.dares[i]}});
  }
  const VoteCount vc = votes(shown);
  json my_vote = nullptr;
  if (shown.card_shown && vote_serial_ == shown.card_serial && vote_[s])
    my_vote = *vote_[s] ? "done" : "notdone";
  // Null until the seat has been answered; the id lets the phone match the answer to the intent it
  // sent.
  json answer = nullptr;
  if (seat.answer)
    answer = {{"id", seat.answer->first},
              {"ok", seat.answer->second.empty()},
              {"reason", seat.answer->second}};
  return json{{"v", schema_version},
              {"seat", s},
              {"name", seat.name},
              {"seats", shown.seats},
              {"names", names},
              {"turn", shown.turn_seat},
              {"your_turn", shown.turn_seat == s && shown.dice_shown},
              {"dice", shown.dice_shown},
              {"card", card},
              {"points", points},
              {"cards", {{"skip", shown.seat[s].skip_card}, {"pass", shown.seat[s].pass_card}}},
              {"dares", {{"count", count}, {"mine", mine}, {"choices", choices}}},
              {"votes", {{"done", vc.done}, {"notdone", vc.not_done}, {"mine", my_vote}}},
              {"winner", shown.winner},
              {"answer", answer}}
      .dump();
}

}  // namespace dicedare::rooms
