/*
 * Checks how a room turns the JSON intents of seated phones into game actions or refusals, how its
 * random keys are formed, and which board steps an action becomes. Parsing is tested alone first,
 * then whole intents go through Room::handle against a small table, and last the action-to-step
 * mapping is compared entry by entry. The table's view plays the part of the live game: tests edit
 * it directly and pass it to the room with each intent. A revision has to be recorded with
 * state_written before an intent may quote it, a seat must be joined before it acts, and a
 * repeated id counts as a replay.
 */
#include "rooms/room.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "rooms/intent_operations.h"
#include "rooms/room_keys.h"

namespace dicedare::rooms {
namespace {

using nlohmann::json;

// Both tokens are 32 lower-case hex digits, so they pass the form check, and a refusal that
// involves them is about whose seat they open.
const std::string token0 = std::string(16, 'a') + std::string(16, '0');
const std::string token1 = std::string(16, 'b') + std::string(16, '1');
// Well formed but not joined to a seat by the fixture, so it draws NotYourSeat where a malformed
// token draws BadToken.
const std::string stranger = std::string(32, 'c');

// Builds the six fields a roll needs. Kinds that carry more, such as a vote or a dare, get their
// extra field added by the caller afterwards.
json intent(const std::string& what, int seat, const std::string& token, std::uint64_t rev,
            const std::string& id) {
  return {{"v", schema_version}, {"id", id},       {"do", what},
          {"seat", seat},        {"token", token}, {"rev", rev}};
}

// Two phones seated at the two-player board; seat 0 is to roll. The states were written at
// revisions 10 and 11.
struct Table {
  Room room{new_room_secret()};
  // Passed to the room with every intent, so an edit here takes effect on the next send even when
  // no new revision is written.
  TableView shown;
  int next_id = 0;

  Table() {
    shown.turn_seat = 0;
    shown.dice_shown = true;
    // The joins below quote revision 2, so it is recorded before they are sent.
    room.state_written(1, 2, shown);
    // EXPECT rather than ASSERT, because gtest's fatal assertions return from the function and
    // cannot be used in a constructor.
    EXPECT_TRUE(send(join(0, token0, "Ada")).accepted);
    EXPECT_TRUE(send(join(1, token1, "Bo")).accepted);
    room.state_written(10, 11, shown);
  }
  json join(int seat, const std::string& token, const std::string& name) {
    // Revision 2 stays fixed even once 10 and 11 are written; a returning phone's join is still
    // accepted with it.
    json j = intent("join", seat, token, 2, fresh_id());
    j["name"] = name;
    return j;
  }
  // The counter rises before use, so ids run intent-1, intent-2 and so on. A reused id would be
  // refused as Replayed and hide the reason a test is after.
  std::string fresh_id() { return "intent-" + std::to_string(++next_id); }
  json make(const std::string& what, int seat = 0) {
    // Every seat other than 0 gets token1, so this fits seats 0 and 1 only; seats 2 and 3 need
    // intent() with their own token. Revision 11 is the last one the constructor wrote.
    return intent(what, seat, seat ? token1 : token0, 11, fresh_id());
  }
  Outcome send(const json& j) { return room.handle(j.dump(), shown); }
  // Replaces the dice with a card for the given seat and records it as revisions 20 and 21, so an
  // intent about the card quotes 21 instead of make's 11. The serial tells one card from the next,
  // even when the revisions repeat.
  void show_card(int seat, std::uint64_t serial) {
    shown.dice_shown = false;
    shown.card_shown = true;
    shown.card_seat = seat;
    shown.card_serial = serial;
    shown.card_kind = "dare";
    shown.card_text = "sing";
    room.state_written(20, 21, shown);
  }
};

TEST(RoomKeys, SecretsTokensAndCodesAreRandomAndWellFormed) {
  std::set<std::string> seen;
  std::set<char> letters;
  for (int i = 0; i < 500; ++i) {
    const std::string s = new_room_secret(), t = new_seat_token(), c = new_room_code();
    EXPECT_TRUE(is_key_form(s)) << s;
    EXPECT_TRUE(is_key_form(t)) << t;
    ASSERT_EQ(c.size(), code_length);
    for (char ch : c) {
      // These five characters are easily mistaken for one another, so a code must contain none of
      // them.
      EXPECT_EQ(std::string_view("0O1IL").find(ch), std::string_view::npos) << c;
      EXPECT_NE(code_alphabet.find(ch), std::string_view::npos) << c;
      letters.insert(ch);
    }
    seen.insert(s);
    seen.insert(t);
  }
  // 500 secrets and 500 tokens share one set, so a secret equal to a token would fail here too.
  // Room codes are left out of the count.
  EXPECT_EQ(seen.size(), 1000u);
  EXPECT_EQ(letters.size(), code_alphabet.size());  // 3000 draws reach every letter
  EXPECT_TRUE(same_key(token0, token0));
  EXPECT_FALSE(same_key(token0, token1));
  // One character short: a key that matches only in part must not compare equal.
  EXPECT_FALSE(same_key(token0, token0.substr(1)));
  // Among these are 31 digits instead of 32, upper-case hex, and a final g, which is no hex digit.
  for (const char* bad : {"", "0123456789abcdef0123456789abcde", "0123456789ABCDEF0123456789abcdef",
                          "0123456789abcdef0123456789abcdeg"})
    EXPECT_FALSE(is_key_form(bad)) << bad;
}

TEST(RoomProtocol, MessagesThatAreNotAWellFormedIntentAreRefused) {
  // The cases below mostly spoil one field of this intent, so each refusal can be traced to that
  // field.
  const json good = intent("roll", 0, token0, 3, "abcdefgh");
  auto with = [&](const char* key, json value) {
    json j = good;
    // Indexing replaces a present key and inserts a missing one, so the same helper makes wrong
    // values and unknown fields.
    j[key] = std::move(value);
    return j.dump();
  };
  auto without = [&](const char* key) {
    json j = good;
    j.erase(key);
    return j.dump();
  };
  // WrongType is for the wrong JSON type, BadValue for a right type out of range: seat "0" is the
  // first, while 1.5, -1 and 4 are numbers and get the second. The oversized message is not JSON
  // either, yet must be refused as TooLarge.
  const struct {
    std::string message;
    Refusal refusal;
  } cases[] = {
      {std::string(max_intent_bytes + 1, ' '), Refusal::TooLarge},
      {"{\"v\":1,", Refusal::Malformed},
      {"[1,2]", Refusal::Malformed},
      {"\"roll\"", Refusal::Malformed},
      {without("v"), Refusal::MissingField},
      {with("v", 0), Refusal::OtherVersion},
      {with("v", 2), Refusal::OtherVersion},
      {with("v", "1"), Refusal::WrongType},
      {with("do", "fly"), Refusal::BadValue},
      {with("do", 3), Refusal::WrongType},
      {with("extra", true), Refusal::UnknownField},
      {with("name", "Ada"), Refusal::UnknownField},  // a join's field on a roll
      {without("token"), Refusal::MissingField},
      {without("rev"), Refusal::MissingField},
      {with("seat", "0"), Refusal::WrongType},
      {with("seat", 1.5), Refusal::BadValue},
      {with("seat", -1), Refusal::BadValue},
      {with("seat", 4), Refusal::BadValue},
      {with("rev", -3), Refusal::BadValue},
      {with("rev", true), Refusal::WrongType},
      {with("id", "short"), Refusal::BadValue},
      {with("id", "has spaces in it"), Refusal::BadValue},
      {with("id", 12345678), Refusal::WrongType},
      {with("token", 7), Refusal::WrongType},
      {[&] {
         json j = intent("vote", 0, token0, 3, "abcdefgh");
         j["vote"] = "maybe";
         return j.dump();
       }(),
       Refusal::BadValue},
      {[&] {
         json j = intent("use", 0, token0, 3, "abcdefgh");
         j["card"] = 1;
         return j.dump();
       }(),
       Refusal::WrongType},
      {[&] {
         // Dare slots run from 1 to 10, so 11 is the first pick past the end.
         json j = intent("choose", 0, token0, 3, "abcdefgh");
         j["pick"] = 11;
         return j.dump();
       }(),
       Refusal::BadValue},
      {intent("dare", 0, token0, 3, "abcdefgh").dump(), Refusal::MissingField},
  };
  for (const auto& c : cases) {
    ReadIntent r = read_intent(c.message);
    EXPECT_FALSE(r.intent) << c.message;
    // The message is cut to 80 characters so that a failure on the oversized case does not flood
    // the log.
    EXPECT_EQ(refusal_key(r.refusal), refusal_key(c.refusal)) << c.message.substr(0, 80);
  }
  // The untouched intent must parse; otherwise the refusals above could all come from a fault in
  // the base message.
  ReadIntent r = read_intent(good.dump());
  ASSERT_TRUE(r.intent);
  EXPECT_EQ(r.intent->kind, IntentKind::Roll);
  EXPECT_EQ(r.intent->revision, 3u);
}

// Each refused intent changes nothing: no action, no seat, no vote, no dare, and the phones'
// states stay as they were.
TEST(Room, IntentsTheGameDoesNotAllowAreRefusedAndChangeNothing) {
  const struct {
    const char* name;
    // May be left empty, in which case the loop skips it and the case runs on the fixture's plain
    // state.
    std::function<void(Table&)> setup;
    std::function<json(Table&)> make;
    Refusal refusal;
  } cases[] = {
      {"forged token",
       {},
       [](Table& t) {
         json j = t.make("roll");
         j["token"] = stranger;
         return j;
       },
       Refusal::NotYourSeat},
      {"token of another seat",
       {},
       [](Table& t) {
         // This token is valid, but for seat 1. Being known to the room is not enough; it must
         // belong to the seat the intent names.
         json j = t.make("roll");
         j["token"] = token1;
         return j;
       },
       Refusal::NotYourSeat},
      {"not a token",
       {},
       [](Table& t) {
         json j = t.make("roll");
         j["token"] = "secret";
         return j;
       },
       Refusal::BadToken},
      {"seat the board lacks",
       {},
       [](Table& t) { return intent("roll", 2, token0, 11, t.fresh_id()); },
       Refusal::NoSuchSeat},
      {"seat taken", {}, [](Table& t) { return t.join(1, stranger, "Eve"); }, Refusal::SeatTaken},
      {"joining after the lobby closed",
       [](Table& t) {
         // The board is widened to four seats so that seat 2 exists; on two seats the join could
         // be refused as NoSuchSeat instead.
         t.room.close_lobby();
         t.shown.seats = 4;
       },
       [](Table& t) { return t.join(2, stranger, "Eve"); }, Refusal::LobbyClosed},
      {"not your turn", {}, [](Table& t) { return t.make("roll", 1); }, Refusal::NotYourTurn},
      {"dice not on show", [](Table& t) { t.show_card(0, 1); },
       [](Table& t) {
         // Seat 0 has the turn and quotes the current revision, which leaves the missing dice as
         // the only ground for refusal.
         json j = t.make("roll");
         j["rev"] = 21;
         return j;
       },
       Refusal::NotOnShow},
      {"stale revision",
       [](Table& t) {
         // Revisions 12 and 13 still show seat 0's turn, 14 and 15 show seat 1's. Seat 1 then
         // rolls quoting 11, so it has the turn now but answers a state from before the change,
         // and gets Stale rather than NotYourTurn.
         t.room.state_written(12, 13, t.shown);
         t.shown.turn_seat = 1;
         t.room.state_written(14, 15, t.shown);
       },
       [](Table& t) { return t.make("roll", 1); }, Refusal::Stale},
      {"revision never written",
       {},
       [](Table& t) {
         json j = t.make("roll");
         j["rev"] = 99;
         return j;
       },
       Refusal::FutureRevision},
      {"vote without a card",
       {},
       [](Table& t) {
         json j = t.make("vote", 1);
         j["vote"] = "done";
         return j;
       },
       Refusal::NotOnShow},
      {"vote on one's own card", [](Table& t) { t.show_card(0, 1); },
       [](Table& t) {
         json j = t.make("vote", 0);
         j["vote"] = "done";
         j["rev"] = 21;
         return j;
       },
       Refusal::OwnCard},
      {"buying with 9 points", [](Table& t) { t.shown.seat[0].points = 9; },
       [](Table& t) { return t.make("buy"); }, Refusal::NotEnoughPoints},
      {"using a card not held", [](Table& t) { t.shown.seat[0].pass_card = true; },
       [](Table& t) {
         // The seat holds a pass card and asks for a skip, so holding one kind must not allow the
         // other.
         json j = t.make("use");
         j["card"] = "skip";
         return j;
       },
       Refusal::NoSuchCard},
      {"an empty dare",
       {},
       [](Table& t) {
         // Only blanks and a bidi override, which are stripped from typed text, so nothing remains
         // to store.
         json j = t.make("dare");
         j["text"] = " \u202e ";
         return j;
       },
       Refusal::EmptyText},
      {"a dare of 61 characters",
       {},
       [](Table& t) {
         json j = t.make("dare");
         j["text"] = std::string(61, 'x');
         return j;
       },
       Refusal::TextTooLong},
      {"an eleventh dare", [](Table& t) { t.shown.dares.fill("typed"); },
       [](Table& t) {
         json j = t.make("dare");
         j["text"] = "dance";
         return j;
       },
       Refusal::DaresFull},
      {"choosing without the choose card", [](Table& t) { t.show_card(0, 1); },
       [](Table& t) {
         json j = t.make("choose");
         j["pick"] = 1;
         j["rev"] = 21;
         return j;
       },
       Refusal::NotOnShow},
      {"choosing an empty dare",
       [](Table& t) {
         // The choose card is on show, so the pick itself is allowed, but the dares are blank and
         // slot 3 has nothing to choose.
         t.show_card(0, 1);
         t.shown.choose_card = true;
       },
       [](Table& t) {
         json j = t.make("choose");
         j["pick"] = 3;
         j["rev"] = 21;
         return j;
       },
       Refusal::NoSuchDare},
      {"a name over the limit", [](Table& t) { t.shown.seats = 4; },
       [](Table& t) { return t.join(2, stranger, "Ωmega-Ωmega-Ω"); }, Refusal::TextTooLong},
  };
  for (const auto& c : cases) {
    Table t;
    if (c.setup) c.setup(t);
    // Taken after the setup, so the comparison covers only what the refused intent does.
    const std::string before0 = t.room.seat_state(0, t.shown);
    const std::string before1 = t.room.seat_state(1, t.shown);
    const std::string table = t.room.table_state(t.shown);
    Outcome o = t.send(c.make(t));
    EXPECT_FALSE(o.accepted) << c.name;
    EXPECT_EQ(refusal_key(o.refusal), refusal_key(c.refusal)) << c.name;
    EXPECT_EQ(o.action.kind, Action::Kind::None) << c.name;
    EXPECT_EQ(t.room.table_state(t.shown), table) << c.name;
    // Asked as if the time were up, when pending voters no longer hold back a result, so a vote
    // wrongly counted has the best chance to show.
    EXPECT_FALSE(t.room.vote_result(t.shown, true)) << c.name;
    for (int slot = 1; slot <= dare_slots; ++slot)
      EXPECT_EQ(t.room.dare_author(slot), -1) << c.name;
    // Only the sender's own seat hears why, in its answer; nobody else's state moves.
    auto without_answer = [](const std::string& s) {
      // Comparing parsed JSON without the answer leaves the rest of the state to match exactly.
      json j = json::parse(s);
      j.erase("answer");
      return j;
    };
    EXPECT_EQ(without_answer(t.room.seat_state(0, t.shown)), without_answer(before0)) << c.name;
    EXPECT_EQ(without_answer(t.room.seat_state(1, t.shown)), without_answer(before1)) << c.name;
  }
}

TEST(Room, AnIntentIsAppliedAtMostOnceAndItsAnswerReachesItsSeat) {
  Table t;
  // Kept in a variable because sending it twice must repeat the same id.
  const json roll = t.make("roll");
  Outcome first = t.send(roll);
  ASSERT_TRUE(first.accepted);
  EXPECT_EQ(first.action.kind, Action::Kind::Roll);
  Outcome again = t.send(roll);  // the phone resends after a reconnect
  EXPECT_FALSE(again.accepted);
  EXPECT_EQ(again.refusal, Refusal::Replayed);
  EXPECT_EQ(again.action.kind, Action::Kind::None);
  // The seat's answer holds the latest reply, so the replay's refusal has replaced the first
  // acceptance under the same id.
  json answer = json::parse(t.room.seat_state(0, t.shown))["answer"];
  EXPECT_EQ(answer["id"], roll["id"]);
  EXPECT_EQ(answer["reason"], "replayed");
  // A stranger's refusal is not written into the seat it named.
  json forged = t.make("roll");
  // make gave this intent a new id, so the check below would see a different id if the refusal had
  // been written to seat 0.
  forged["token"] = stranger;
  t.send(forged);
  EXPECT_EQ(json::parse(t.room.seat_state(0, t.shown))["answer"]["id"], roll["id"]);
}

TEST(Room, APhoneThatComesBackKeepsItsSeat) {
  Table t;
  // A closed lobby turns away newcomers, but the holder of a seat's token may still join that seat
  // again.
  t.room.close_lobby();
  Outcome back = t.send(t.join(0, token0, " Ada\u202e "));
  EXPECT_TRUE(back.accepted);
  EXPECT_EQ(t.room.name(0), "Ada");  // the bidi override and the blanks go, as when typed
  EXPECT_TRUE(t.room.seated(0));
  EXPECT_FALSE(t.room.lobby_open());
}

TEST(Room, TheVoteOfTheOtherPlayersDecidesOrLeavesItToTheScreen) {
  // With four seats and the card at seat 0, three players may vote. Two of three for done settle
  // it early, while two for notdone wait for the third vote or the end of time.
  const struct {
    std::vector<std::pair<int, const char*>> votes;  // seat, vote
    bool time_up;
    std::optional<Action::Kind> result;
  } cases[] = {
      {{{1, "done"}, {2, "done"}, {3, "notdone"}}, false, Action::Kind::Done},
      {{{1, "notdone"}, {2, "notdone"}}, false, std::nullopt},  // seat 3 may still vote
      {{{1, "notdone"}, {2, "notdone"}}, true, Action::Kind::NotDone},
      {{{1, "done"}, {2, "notdone"}}, true, std::nullopt},  // a tie
      {{}, true, std::nullopt},
  };
  for (const auto& c : cases) {
    Table t;
    // Must precede the joins, since seats 2 and 3 do not exist on the two-seat board.
    t.shown.seats = 4;
    t.send(t.join(2, std::string(32, 'd'), "Cy"));
    t.send(t.join(3, std::string(32, 'e'), "Di"));
    t.show_card(0, 7);
    for (auto [seat, vote] : c.votes) {
      json j = intent("vote", seat, seat == 1 ? token1 : std::string(32, seat == 2 ? 'd' : 'e'), 21,
                      t.fresh_id());
      j["vote"] = vote;
      EXPECT_TRUE(t.send(j).accepted);
    }
    auto r = t.room.vote_result(t.shown, c.time_up);
    EXPECT_EQ(r.has_value(), c.result.has_value());
    // Reads the result only when both sides have one; a mismatch was already reported and an empty
    // optional must not be dereferenced.
    if (r && c.result) {
      EXPECT_EQ(r->kind, *c.result);
      // The action names the player the card was for, not one of the voters.
      EXPECT_EQ(r->seat, 0);
    }
  }
  // One vote a seat on each card; the next card counts afresh.
  Table t;
  t.show_card(0, 1);
  json vote = intent("vote", 1, token1, 21, "vote-one-a");
  vote["vote"] = "done";
  EXPECT_TRUE(t.send(vote).accepted);
  // A new id, so the second vote gets past the replay check and is refused for being the seat's
  // second.
  vote["id"] = "vote-one-b";
  EXPECT_EQ(t.send(vote).refusal, Refusal::AlreadyVoted);
  EXPECT_EQ(t.room.votes(t.shown).done, 1);
  // Writes the same revisions 20 and 21 again; only the serial changes, and that alone must reset
  // the count.
  t.show_card(0, 2);
  EXPECT_EQ(t.room.votes(t.shown).done, 0);
  vote["id"] = "vote-two-a";
  EXPECT_TRUE(t.send(vote).accepted);
}

TEST(Room, ADareTextReachesOnlyItsAuthorAndThePlayerWhoChooses) {
  Table t;
  // Seat 1 writes while seat 0 has the turn: a dare does not wait for its author's turn.
  json dare = t.make("dare", 1);
  dare["text"] = "hop like a frog";
  Outcome o = t.send(dare);
  ASSERT_TRUE(o.accepted);
  EXPECT_EQ(o.action.kind, Action::Kind::TypeDare);
  EXPECT_EQ(o.action.slot, 1);
  // Slots count from 1 and the array from 0, so slot 1 is dares[0].
  t.shown.dares[0] = "hop like a frog";  // the field holds it on the next frame
  t.shown.dares[1] = "typed at the table";
  EXPECT_EQ(t.room.dare_author(1), 1);
  // Slot 2 was filled at the table and not by an intent, so it has no author.
  EXPECT_EQ(t.room.dare_author(2), -1);

  const json mine = json::parse(t.room.seat_state(1, t.shown));
  // The count covers both filled dares, though the text of only the seat's own is listed.
  EXPECT_EQ(mine["dares"]["count"], 2);
  EXPECT_EQ(mine["dares"]["mine"], json::parse(R"([{"slot":1,"text":"hop like a frog"}])"));
  EXPECT_EQ(t.room.seat_state(0, t.shown).find("frog"), std::string::npos);
  EXPECT_EQ(t.room.table_state(t.shown).find("frog"), std::string::npos);

  // The choose card: its player sees every dare to choose from, with no author; the others none.
  t.show_card(0, 1);
  t.shown.choose_card = true;
  t.shown.card_kind = "choose";
  const json chooser = json::parse(t.room.seat_state(0, t.shown));
  EXPECT_EQ(chooser["dares"]["choices"].size(), 2u);
  // Slot numbers appear with a seat's own dares; seat 0 wrote none, so a slot key here would come
  // from the choices.
  EXPECT_EQ(chooser.dump().find("\"slot\""), std::string::npos);
  EXPECT_TRUE(json::parse(t.room.seat_state(1, t.shown))["dares"]["choices"].empty());
  json pick = intent("choose", 0, token0, 21, t.fresh_id());
  pick["pick"] = 1;
  Outcome chosen = t.send(pick);
  ASSERT_TRUE(chosen.accepted);
  EXPECT_EQ(chosen.action.kind, Action::Kind::ChooseDare);

  // Two dares in one frame take two fields.
  json other = t.make("dare", 0);
  other["text"] = "whistle";
  // Slots 1 and 2 are filled in the view, so 3 is the first free one.
  EXPECT_EQ(t.send(other).action.slot, 3);
  other = t.make("dare", 0);
  other["text"] = "clap";
  // The view was not updated after the last dare and still shows slot 3 empty, so the room itself
  // must remember that it has been handed out.
  EXPECT_EQ(t.send(other).action.slot, 4);
}

TEST(IntentOperations, EachActionIsTheTapOrOperationOfTheBoard) {
  using K = Action::Kind;
  using S = GameStep::Kind;
  // Dereferenced without a check, so both names must be known boards; an unknown name gives an
  // empty optional, as the next line tests.
  const BoardNames two = *room_board("sıngle2"), four = *room_board("sıngle4gc");
  EXPECT_FALSE(room_board("GameControl"));
  // An action lists kind, seat, slot and text. Seats count from 0 but the board's names from 1, so
  // buying at seat 1 calls skartalp2 and at seat 3 skartalp4.
  const struct {
    BoardNames board;
    Action action;
    std::vector<GameStep> steps;
  } cases[] = {
      {two, {K::Roll, 1, 0, ""}, {{S::Tap, "Dice", ""}}},
      {four, {K::Roll, 3, 0, ""}, {{S::Tap, "Dice", ""}}},
      {two, {K::Done, 0, 0, ""}, {{S::Call, "butıs", ""}}},
      {four, {K::NotDone, 2, 0, ""}, {{S::Call, "butısh", ""}}},
      {two, {K::Buy, 1, 0, ""}, {{S::Call, "skartalp2", ""}}},
      {four, {K::Buy, 3, 0, ""}, {{S::Call, "skartalp4", ""}}},
      {two, {K::UseSkip, 1, 0, ""}, {{S::Call, "kullan3", ""}}},
      {four, {K::UsePass, 3, 0, ""}, {{S::Call, "kullan8", ""}}},
      {two, {K::TypeDare, 0, 10, "dance"}, {{S::Type, "ceza10", "dance"}}},
      {four, {K::ChooseDare, 0, 2, ""}, {{S::Call, "ıkı", ""}}},
      {two, {K::ChooseDare, 0, 10, ""}, {{S::Call, "on", ""}}},
      {two, {K::Buy, 2, 0, ""}, {}},  // no third player on the two-player board
      {two, {K::TypeDare, 0, 11, "x"}, {}},
      {two, {K::None, 0, 0, ""}, {}},
  };
  // Whole step lists are compared, so an action the board cannot carry out must give an empty
  // list, not a step with a made-up name.
  for (const auto& c : cases) EXPECT_EQ(steps_for(c.board, c.action), c.steps) << c.board.script;
}

}  // namespace
}  // namespace dicedare::rooms
