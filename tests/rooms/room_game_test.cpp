// Phones' intents on the real two-player board: they reach the same taps and operations a
// player at the screen makes, and the board's own rules still hold.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/game.h"
#include "app/room_table.h"
#include "board/roll_rig.h"
#include "platform/scene.h"
#include "rooms/room.h"
#include "support/game_options.h"

namespace dicedare {
namespace {

using nlohmann::json;

const std::string token[2] = {std::string(32, 'a'), std::string(32, 'b')};

struct RoomOnBoard {
  Game game{testing::in_memory_game(1, 1), [](const std::string&) {}};
  rooms::Room room{"0123456789abcdef0123456789abcdef"};
  RoomTable table;
  rooms::BoardNames board{};
  rooms::TableView shown;
  std::uint64_t revision = 0;
  int ids = 0;

  RoomOnBoard() {
    EXPECT_TRUE(game.start()) << game.error();
    board = *RoomTable::board_on_show(game.runtime());
    frames(1);
    std::string problem;
    EXPECT_TRUE(RoomTable::make(game.runtime(), nullptr, board,
                                {{rooms::GameStep::Kind::Call, "tutkapa", {}}}, problem))
        << problem;
    for (int s = 0; s < 2; ++s) {
      json j = intent("join", s);
      j["name"] = s ? "Bo" : "Ada";
      EXPECT_TRUE(room.handle(j.dump(), shown).accepted);
    }
    frames(1);
  }
  // A frame of the game, then the room reads the board and writes the phones' states.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      game.runtime().frame(1.0f / 60);
      shown = table.read(game.runtime(), board);
      room.state_written(revision + 1, revision + 3, shown);
      revision += 3;
    }
  }
  json intent(const char* what, int seat) {
    return {{"v", rooms::schema_version},
            {"id", "phone-intent-" + std::to_string(++ids)},
            {"do", what},
            {"seat", seat},
            {"token", token[seat]},
            {"rev", revision}};
  }
  rooms::Outcome send(const json& j) {
    rooms::Outcome o = room.handle(j.dump(), shown);
    if (o.accepted) apply(o.action);
    return o;
  }
  void apply(const rooms::Action& a) {
    std::string problem;
    EXPECT_TRUE(
        RoomTable::make(game.runtime(), nullptr, board, rooms::steps_for(board, a), problem))
        << problem;
  }
  json field(const std::string& script, const std::string& name) {
    const Scene& scene = *game.runtime().scene();
    const Script* s = scene.find_script(script);
    return scene.class_of(s)->field(name)->get(*s);
  }
};

TEST(RoomOnBoard, APhonesRollVoteAndDareAreTheBoardsOwnOperations) {
  RoomOnBoard t;
  EXPECT_EQ(t.shown.seats, 2);
  EXPECT_EQ(t.shown.turn_seat, 0);
  EXPECT_TRUE(t.shown.dice_shown);

  // The second phone may not roll for the first.
  EXPECT_EQ(t.send(t.intent("roll", 1)).refusal, rooms::Refusal::NotYourTurn);
  roll_rig(t.game.runtime()).push(3);
  const json roll = t.intent("roll", 0);
  ASSERT_TRUE(t.send(roll).accepted);
  t.frames(180);
  EXPECT_EQ(t.field("Player1:FollowThePath", "waypointIndex"), 4);
  ASSERT_TRUE(t.shown.card_shown);
  EXPECT_EQ(t.shown.card_seat, 0);
  EXPECT_EQ(t.shown.card_kind, "question");
  EXPECT_FALSE(t.shown.card_text.empty());
  EXPECT_EQ(t.shown.turn_seat, 1);  // the board handed the turn over at the landing
  // The resent roll changes nothing, and no roll goes while the card waits.
  EXPECT_EQ(t.send(roll).refusal, rooms::Refusal::Replayed);
  EXPECT_EQ(t.send(t.intent("roll", 1)).refusal, rooms::Refusal::NotOnShow);

  // The other seated player's vote decides: the card was done, and its player earns 2 points.
  json vote = t.intent("vote", 1);
  vote["vote"] = "done";
  ASSERT_TRUE(t.send(vote).accepted);
  auto result = t.room.vote_result(t.shown, false);
  ASSERT_TRUE(result);
  t.apply(*result);
  t.frames(1);
  EXPECT_EQ(t.field("sıngle2", "gp0"), 2);
  EXPECT_FALSE(t.shown.card_shown);
  EXPECT_TRUE(t.shown.dice_shown);

  // A dare from a phone lands in the first custom-dare field, as typed there.
  json dare = t.intent("dare", 1);
  dare["text"] = "sing like a pirate\u202e";
  rooms::Outcome typed = t.send(dare);
  ASSERT_TRUE(typed.accepted);
  t.frames(1);
  EXPECT_EQ(t.shown.dares[0], "sing like a pirate");
  EXPECT_EQ(t.room.dare_author(1), 1);
  EXPECT_EQ(t.room.seat_state(0, t.shown).find("pirate"), std::string::npos);
}

}  // namespace
}  // namespace dicedare
