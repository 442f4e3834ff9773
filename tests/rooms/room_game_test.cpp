// A room on the real two-player board: phones' intents reach the same taps and operations a
// player at the screen makes, the board's own rules still hold, and each phone's state follows.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "app/game.h"
#include "app/room_host.h"
#include "board/board.h"
#include "board/roll_rig.h"
#include "platform/scene.h"
#include "support/game_options.h"

namespace dicedare {
namespace {

using nlohmann::json;

const std::string token[4] = {std::string(32, 'a'), std::string(32, 'b'), std::string(32, 'c'),
                              std::string(32, 'd')};

// A key-value store that checks revisions as the server's does.
struct Bucket final : rooms::RoomTransport {
  std::uint64_t revision = 0;
  std::map<std::string, std::pair<std::string, std::uint64_t>> keys;
  std::map<std::string, std::uint64_t> last_written;  // by this host
  std::optional<std::uint64_t> write(const std::string& key, const std::string& value,
                                     std::string& error) override {
    auto it = keys.find(key);
    const std::uint64_t expected = last_written.count(key) ? last_written[key] : 0;
    if ((it == keys.end() ? 0 : it->second.second) != expected) {
      error = "writing " + key + ": wrong last sequence";
      return std::nullopt;
    }
    keys[key] = {value, ++revision};
    return last_written[key] = revision;
  }
  json read(const std::string& key) { return json::parse(keys.at(key).first); }
};

struct RoomOnBoard {
  const char* board_script;
  Game game;
  Bucket bucket;
  std::vector<std::string> log;
  RoomHost host{"0123456789abcdef0123456789abcdef", bucket,
                [this](const std::string& line) { log.push_back(line); }};
  int ids = 0;

  // Phones on every seat of the board of `scene`, the how-to-play panel closed.
  explicit RoomOnBoard(int scene = 1, const char* script_name = "sıngle2")
      : board_script(script_name),
        game(testing::in_memory_game(scene, 1), [](const std::string&) {}) {
    EXPECT_TRUE(game.start()) << game.error();
    game.runtime().frame(1.0f / 60);
    call("tutkapa");
    frames(1);
    const int seats = scene == 1 ? 2 : 4;
    for (int seat = 0; seat < seats; ++seat) {
      json j = intent("join", seat);
      j["name"] = std::string(1, static_cast<char>('A' + seat));
      host.intent(j.dump());
    }
    frames(1);
  }
  void call(const std::string& op) {
    auto* s = game.runtime().scene()->find_script(board_script);
    game.runtime().scene()->class_of(s)->operations.at(op)(*s);
  }
  bool visible(const char* name) { return !game.runtime().scene()->find_visible(name).empty(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      game.runtime().frame(1.0f / 60);
      host.frame(game.runtime(), nullptr, game.runtime().time());
    }
  }
  // An intent on the state the phone of `seat` read last (the table before it sits).
  json intent(const char* what, int seat) {
    const std::string key = "seat." + std::to_string(seat);
    const auto& keys = bucket.keys;
    const std::uint64_t rev = keys.count(key)       ? keys.at(key).second
                              : keys.count("table") ? keys.at("table").second
                                                    : 0;
    return {{"v", rooms::schema_version},
            {"id", "phone-intent-" + std::to_string(++ids)},
            {"do", what},
            {"seat", seat},
            {"token", token[seat]},
            {"rev", rev}};
  }
  void send(const json& j) {
    host.intent(j.dump());
    frames(1);
  }
  json field(const std::string& script, const std::string& name) {
    const Scene& scene = *game.runtime().scene();
    const Script* s = scene.find_script(script);
    return scene.class_of(s)->field(name)->get(*s);
  }
  std::string answer(int seat) {
    return bucket.read("seat." + std::to_string(seat))["answer"]["reason"];
  }
};

TEST(RoomOnBoard, APhonesRollVoteAndDareAreTheBoardsOwnOperations) {
  RoomOnBoard t;
  EXPECT_EQ(t.bucket.read("table")["names"], json::parse(R"(["A","B"])"));
  EXPECT_TRUE(t.bucket.read("seat.0")["your_turn"]);
  EXPECT_FALSE(t.bucket.read("seat.1")["your_turn"]);

  t.send(t.intent("roll", 1));  // the second phone may not roll for the first
  EXPECT_EQ(t.answer(1), "not_your_turn");
  roll_rig(t.game.runtime()).push(3);
  const json roll = t.intent("roll", 0);
  t.send(roll);
  t.frames(180);
  EXPECT_EQ(t.field("Player1:FollowThePath", "waypointIndex"), 4);
  const json card = t.bucket.read("seat.1")["card"];
  EXPECT_EQ(card["seat"], 0);
  EXPECT_EQ(card["kind"], "question");
  EXPECT_FALSE(card["text"].get<std::string>().empty());
  // The resent roll changes nothing, and no roll goes while the card waits.
  t.send(roll);
  EXPECT_EQ(t.answer(0), "replayed");
  t.send(t.intent("roll", 1));
  EXPECT_EQ(t.answer(1), "not_on_show");

  // The other seated player's vote decides: the card was done, and its player earns 2 points.
  json vote = t.intent("vote", 1);
  vote["vote"] = "done";
  t.send(vote);
  EXPECT_EQ(t.field("sıngle2", "gp0"), 2);
  EXPECT_TRUE(t.bucket.read("seat.0")["card"].is_null());
  EXPECT_EQ(t.bucket.read("seat.1")["points"], json::parse("[2,0]"));

  // A dare from a phone lands in the first custom-dare field, as typed there; only its author
  // reads it.
  json dare = t.intent("dare", 1);
  dare["text"] = "sing like a pirate\u202e";
  t.send(dare);
  t.frames(1);
  EXPECT_EQ(t.bucket.read("seat.1")["dares"]["mine"][0]["text"], "sing like a pirate");
  EXPECT_EQ(t.bucket.read("seat.0")["dares"]["count"], 1);
  EXPECT_EQ(t.bucket.keys.at("seat.0").first.find("pirate"), std::string::npos);
  EXPECT_EQ(t.bucket.keys.at("table").first.find("pirate"), std::string::npos);
}

// Near the end of the path a landing can show the Done / Not done buttons with no card panel:
// the group is still asked, so the phones must be too, or the turn never ends for them.
TEST(RoomOnBoard, ALandingWithTheButtonsButNoCardStillWaitsForTheVote) {
  RoomOnBoard t;
  roll_rig(t.game.runtime()).push(3);
  t.send(t.intent("roll", 0));
  t.frames(180);
  Scene& scene = *t.game.runtime().scene();
  scene.get(scene.find_any("cezaP"))->own_shown = false;  // such a landing, made by hand
  t.frames(1);
  ASSERT_TRUE(t.visible("cbutton"));
  const json card = t.bucket.read("seat.1")["card"];
  ASSERT_FALSE(card.is_null());
  EXPECT_EQ(card["kind"], "");
  EXPECT_EQ(card["text"], "");
  json vote = t.intent("vote", 1);
  vote["vote"] = "done";
  t.send(vote);
  EXPECT_EQ(t.answer(1), "");
  EXPECT_EQ(t.field("sıngle2", "gp0"), 2);
}

TEST(RoomOnBoard, WithoutAVoteTheScreensButtonsDecideAndBadIntentsAreLogged) {
  RoomOnBoard t;
  roll_rig(t.game.runtime()).push(3);
  t.send(t.intent("roll", 0));
  t.frames(180);
  ASSERT_FALSE(t.bucket.read("seat.0")["card"].is_null());
  t.frames(static_cast<int>(RoomHost::vote_seconds * 60) + 30);
  EXPECT_FALSE(t.bucket.read("seat.0")["card"].is_null());  // still waiting for the screen
  EXPECT_EQ(t.field("sıngle2", "gp0"), 0);

  const std::string before = t.bucket.keys.at("seat.0").first;
  const std::size_t logged = t.log.size();
  t.host.intent("{\"v\":1,");
  t.host.intent(json{{"v", 1}, {"do", "roll"}, {"spy", true}}.dump());
  t.frames(1);
  ASSERT_EQ(t.log.size(), logged + 2);
  EXPECT_EQ(t.log[logged], "room: refused an intent: malformed (not a JSON object)");
  EXPECT_EQ(t.log[logged + 1], "room: refused an intent: unknown_field (spy)");
  EXPECT_EQ(t.bucket.keys.at("seat.0").first, before);

  // The host never writes over a state someone else wrote, and says so.
  t.bucket.keys["seat.0"].second = 999;
  json vote = t.intent("vote", 1);
  vote["vote"] = "notdone";
  t.send(vote);
  EXPECT_EQ(t.log.back(), "room: writing seat.0: wrong last sequence");
}

TEST(RoomOnBoard, ANewGameKeepsTheSeatsAndLeavingTheBoardClosesTheRoom) {
  RoomOnBoard t;
  t.game.runtime().request_load(1);  // the board begins again, as Play again does
  t.frames(2);
  EXPECT_FALSE(t.host.closed());
  EXPECT_EQ(t.bucket.read("table")["names"], json::parse(R"(["A","B"])"));
  roll_rig(t.game.runtime()).push(2);
  t.send(t.intent("roll", 0));
  EXPECT_EQ(t.answer(0), "");  // the same phone, the same token, still seat 0

  t.call("gecıs");  // back to the menu
  t.frames(2);
  EXPECT_EQ(t.game.runtime().scene()->number(), 0);
  EXPECT_TRUE(t.host.closed());
  const std::uint64_t revision = t.bucket.revision;
  t.send(t.intent("roll", 1));
  t.game.runtime().request_load(1);
  t.frames(2);
  EXPECT_EQ(t.bucket.revision, revision);  // nothing written once the room is over
}

// Each player buys and plays only their own pair on the four-player board.
TEST(RoomOnBoard, PowerUpsAreEachPlayersOwn) {
  RoomOnBoard t(2, "sıngle4gc");
  auto* board = static_cast<Board*>(t.game.runtime().scene()->find_script("sıngle4gc"));
  board->points3 = 10;
  t.frames(1);
  t.send(t.intent("buy", 1));
  EXPECT_EQ(t.answer(1), "not_enough_points");
  t.send(t.intent("buy", 2));
  EXPECT_EQ(t.answer(2), "");
  EXPECT_EQ(board->points3, 0);
  for (const char* name : {"s5", "s6", "use5", "use6"}) EXPECT_TRUE(t.visible(name)) << name;
  EXPECT_TRUE(t.bucket.read("seat.2")["cards"]["pass"]);
  EXPECT_FALSE(t.bucket.read("seat.1")["cards"]["pass"]);

  json use = t.intent("use", 1);
  use["card"] = "pass";
  t.send(use);
  EXPECT_EQ(t.answer(1), "no_such_card");  // seat 2's card is not seat 1's
  EXPECT_TRUE(t.visible("use6"));
  use = t.intent("use", 2);
  use["card"] = "pass";
  t.send(use);
  EXPECT_EQ(t.answer(2), "");
  EXPECT_FALSE(t.visible("use6"));
  EXPECT_TRUE(t.visible("use5"));
  const SceneObject* panel =
      t.game.runtime().scene()->get(t.game.runtime().scene()->find_visible("cezaP"));
  ASSERT_TRUE(panel && panel->label);
  EXPECT_EQ(panel->label->text, "CEZAYI BAŞKASINA DEVRET");
}

// Phones take their seats in the menu's lobby before the board opens, and keep them on the
// board; once the game has drawn its first card no stranger takes a free seat.
TEST(RoomOnBoard, PhonesSitDownInTheMenuAndTheLobbyClosesWithTheFirstCard) {
  Game game(testing::in_memory_game(0, 1), [](const std::string&) {});
  ASSERT_TRUE(game.start()) << game.error();
  Bucket bucket;
  std::vector<std::string> log;
  RoomHost host("0123456789abcdef0123456789abcdef", bucket,
                [&](const std::string& line) { log.push_back(line); });
  int lobby_closed = 0;
  host.on_lobby_closed = [&] { ++lobby_closed; };
  Runtime& rt = game.runtime();
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      rt.frame(1.0f / 60);
      host.frame(rt, nullptr, rt.time());
    }
  };
  int ids = 0;
  auto send = [&](const char* what, int seat, const char* name = nullptr) {
    const std::string key = "seat." + std::to_string(seat);
    json j = {{"v", rooms::schema_version},
              {"id", "lobby-intent-" + std::to_string(++ids)},
              {"do", what},
              {"seat", seat},
              {"token", token[seat]},
              {"rev", bucket.keys.count(key) ? bucket.keys.at(key).second : bucket.revision}};
    if (name) j["name"] = name;
    host.intent(j.dump());
    frames(1);
  };

  frames(1);
  send("join", 0, "Ada");  // no lobby yet: the menu has no room panel up
  EXPECT_FALSE(host.room().seated(0));
  host.set_lobby_seats(2);
  send("join", 0, "Ada");
  EXPECT_EQ(bucket.read("table")["names"], json::parse(R"(["Ada",""])"));
  EXPECT_TRUE(bucket.read("table")["lobby"]);
  send("roll", 0);  // nothing but seats in the lobby
  EXPECT_EQ(bucket.read("seat.0")["answer"]["reason"], "not_on_show");

  rt.request_load(1);
  frames(2);
  Script* board = rt.scene()->find_script("sıngle2");
  rt.scene()->class_of(board)->operations.at("tutkapa")(*board);
  frames(1);
  EXPECT_EQ(bucket.read("table")["names"], json::parse(R"(["Ada",""])"));
  EXPECT_EQ(lobby_closed, 0);
  roll_rig(rt).push(3);
  send("roll", 0);
  EXPECT_EQ(bucket.read("seat.0")["answer"]["reason"], "");
  EXPECT_EQ(lobby_closed, 1);
  EXPECT_FALSE(bucket.read("table")["lobby"]);
  send("join", 1, "Bo");
  EXPECT_FALSE(host.room().seated(1));
  EXPECT_EQ(log.back(), "room: refused an intent: lobby_closed");
}

}  // namespace
}  // namespace dicedare
