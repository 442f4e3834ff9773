// Runs beside a server of its own: tests/rooms/with_nats.sh sets DICEDARE_NATS_URL.
#include "rooms/nats/nats_room.h"

#include <gtest/gtest.h>
#include <nats/nats.h>

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "app/game.h"
#include "app/room_host.h"
#include "board/roll_rig.h"
#include "platform/scene.h"
#include "rooms/protocol.h"
#include "rooms/room_keys.h"
#include "support/game_options.h"

namespace dicedare::rooms {
namespace {

std::string server_url() {
  const char* url = std::getenv("DICEDARE_NATS_URL");
  return url ? url : "";
}

// A phone, as the client library sees one: it reads the room's bucket and sends intents.
struct Phone {
  natsConnection* nc = nullptr;
  jsCtx* js = nullptr;
  kvStore* kv = nullptr;

  explicit Phone(const std::string& secret) {
    EXPECT_EQ(natsConnection_ConnectTo(&nc, server_url().c_str()), NATS_OK);
    EXPECT_EQ(natsConnection_JetStream(&js, nc, nullptr), NATS_OK);
    if (js_KeyValue(&kv, js, room_bucket(secret).c_str()) != NATS_OK) kv = nullptr;
  }
  ~Phone() {
    if (kv) kvStore_Destroy(kv);
    jsCtx_Destroy(js);
    natsConnection_Destroy(nc);
  }
  std::pair<std::string, std::uint64_t> read(const char* key) {
    kvEntry* e = nullptr;
    if (!kv || kvStore_Get(&e, kv, key) != NATS_OK) return {"", 0};
    std::pair<std::string, std::uint64_t> out{kvEntry_ValueString(e), kvEntry_Revision(e)};
    kvEntry_Destroy(e);
    return out;
  }
  void send(const std::string& subject, const std::string& message) {
    EXPECT_EQ(natsConnection_Publish(nc, subject.c_str(), message.data(),
                                     static_cast<int>(message.size())),
              NATS_OK);
    EXPECT_EQ(natsConnection_Flush(nc), NATS_OK);
  }
};

struct Host {
  HandoverQueue events;
  std::vector<std::string> heard;
  std::string secret = new_room_secret();
  std::unique_ptr<NatsRoomLink> link;
  std::string error;

  Host() {
    link = NatsRoomLink::open(
        {server_url(), secret}, events, 7, [this](const std::string& m) { heard.push_back(m); },
        error);
  }
  // Drains the queue as the scene thread does each frame until `n` intents were heard.
  bool hear(std::size_t n) {
    for (int i = 0; i < 200 && heard.size() < n; ++i) {
      events.drain(7);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return heard.size() >= n;
  }
};

TEST(NatsRoom, TheHostsStateReachesAPhoneAndItsIntentsReachTheSceneThread) {
  ASSERT_FALSE(server_url().empty()) << "run under tests/rooms/with_nats.sh";
  Host host;
  ASSERT_TRUE(host.link) << host.error;
  std::string error;
  auto first = host.link->write("table", R"({"v":1})", error);
  ASSERT_TRUE(first) << error;
  auto second = host.link->write("seat.0", R"({"v":1,"seat":0})", error);
  ASSERT_TRUE(second) << error;
  EXPECT_GT(*second, *first);  // one revision counter for the whole bucket

  Phone phone(host.secret);
  ASSERT_TRUE(phone.kv);
  EXPECT_EQ(phone.read("table"), std::make_pair(std::string(R"({"v":1})"), *first));

  phone.send(host.link->intent_subject(), R"({"v":1,"do":"roll"})");
  phone.send(host.link->intent_subject(), std::string(20000, 'x'));
  ASSERT_TRUE(host.hear(2));
  EXPECT_EQ(host.heard[0], R"({"v":1,"do":"roll"})");
  // An oversized message reaches the room cut just past the cap, and is refused for its size.
  EXPECT_EQ(host.heard[1].size(), max_intent_bytes + 1);
  EXPECT_EQ(read_intent(host.heard[1]).refusal, Refusal::TooLarge);
  // Nothing runs for a scene that has ended.
  phone.send(host.link->intent_subject(), "late");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  host.events.drain(8);
  EXPECT_EQ(host.heard.size(), 2u);
}

TEST(NatsRoom, EveryWriteIsCheckedAgainstTheRevisionTheHostLastWrote) {
  Host host;
  ASSERT_TRUE(host.link) << host.error;
  std::string error;
  auto rev = host.link->write("table", "one", error);
  ASSERT_TRUE(rev) << error;
  Phone phone(host.secret);
  ASSERT_TRUE(phone.kv);
  // A stale compare-and-set is refused by the server.
  std::uint64_t got = 0;
  EXPECT_NE(kvStore_UpdateString(&got, phone.kv, "table", "stale", *rev - 1), NATS_OK);
  // Someone else's write goes through on a server without accounts, but the host's next write
  // is refused rather than written over it, and the host says so.
  EXPECT_EQ(kvStore_PutString(&got, phone.kv, "table", "someone else"), NATS_OK);
  EXPECT_FALSE(host.link->write("table", "two", error));
  EXPECT_NE(error.find("writing table"), std::string::npos) << error;
  EXPECT_EQ(phone.read("table").first, "someone else");
  // A key the host never wrote is created, not overwritten, on its first write.
  EXPECT_EQ(kvStore_PutString(&got, phone.kv, "seat.1", "planted"), NATS_OK);
  EXPECT_FALSE(host.link->write("seat.1", "mine", error));
}

TEST(NatsRoom, ClosingTheRoomDeletesItsBucketAndARoomNeverTakesOverAnother) {
  Host host;
  ASSERT_TRUE(host.link) << host.error;
  HandoverQueue events;
  std::string error;
  auto twin = NatsRoomLink::open(
      {server_url(), host.secret}, events, 1, [](const std::string&) {}, error);
  EXPECT_FALSE(twin);
  EXPECT_NE(error.find("already exists"), std::string::npos) << error;
  EXPECT_EQ(error.find(host.secret), std::string::npos) << "a message must never hold the secret";
  std::string secret = host.secret;
  {
    Phone phone(secret);
    EXPECT_TRUE(phone.kv);  // the failed twin left the first room's bucket alone
  }
  host.link.reset();
  Phone phone(secret);
  EXPECT_FALSE(phone.kv);
}

// The whole path on a real server: a phone joins and rolls on the real two-player board, and
// reads its card from the bucket.
TEST(NatsRoom, APhoneOnTheServerJoinsRollsAndReadsItsCard) {
  Game game(testing::in_memory_game(1, 1), [](const std::string&) {});
  ASSERT_TRUE(game.start()) << game.error();
  Runtime& rt = game.runtime();
  rt.frame(1.0f / 60);
  Script* board = rt.scene()->find_script("sıngle2");
  rt.scene()->class_of(board)->operations.at("tutkapa")(*board);  // the tutorial closes

  const std::string secret = new_room_secret();
  HandoverQueue arrived;  // the room's own queue, drained by the host's frame
  std::unique_ptr<RoomHost> host;
  std::string error;
  auto link = NatsRoomLink::open(
      {server_url(), secret}, arrived, 1, [&](const std::string& m) { host->intent(m); }, error);
  ASSERT_TRUE(link) << error;
  std::vector<std::string> log;
  host = std::make_unique<RoomHost>(secret, *link,
                                    [&](const std::string& line) { log.push_back(line); });
  auto frame = [&] {
    rt.frame(1.0f / 60);
    arrived.drain(1);
    host->frame(rt, nullptr, rt.time());
  };
  frame();

  Phone phone(secret);
  ASSERT_TRUE(phone.kv);
  const std::string token = new_seat_token();
  auto send = [&](const char* what, const std::string& key, const char* id) {
    nlohmann::json j = {{"v", 1},    {"id", id},       {"do", what},
                        {"seat", 0}, {"token", token}, {"rev", phone.read(key.c_str()).second}};
    if (std::string(what) == "join") j["name"] = "Ada";
    phone.send(link->intent_subject(), j.dump());
  };
  auto until = [&](const std::function<bool()>& done) {
    for (int i = 0; i < 300 && !done(); ++i) {
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  };

  send("join", "table", "join-ada-1");
  ASSERT_TRUE(until([&] { return !phone.read("seat.0").first.empty(); })) << log.size();
  EXPECT_TRUE(nlohmann::json::parse(phone.read("seat.0").first)["your_turn"]);
  roll_rig(rt).push(3);
  send("roll", "seat.0", "roll-ada-1");
  ASSERT_TRUE(
      until([&] { return !nlohmann::json::parse(phone.read("seat.0").first)["card"].is_null(); }));
  const auto card = nlohmann::json::parse(phone.read("seat.0").first)["card"];
  EXPECT_EQ(card["kind"], "question");
  EXPECT_EQ(card["seat"], 0);
  EXPECT_TRUE(log.empty()) << log.front();
}

// What a phone that typed `code` finds: the room's secret, or nothing.
std::string looked_up(const std::string& code) {
  natsConnection* nc = nullptr;
  jsCtx* js = nullptr;
  kvStore* kv = nullptr;
  kvEntry* e = nullptr;
  std::string found;
  EXPECT_EQ(natsConnection_ConnectTo(&nc, server_url().c_str()), NATS_OK);
  EXPECT_EQ(natsConnection_JetStream(&js, nc, nullptr), NATS_OK);
  if (js_KeyValue(&kv, js, room_codes_bucket) == NATS_OK) {
    if (kvStore_Get(&e, kv, code.c_str()) == NATS_OK) found = kvEntry_ValueString(e);
    if (e) kvEntry_Destroy(e);
    kvStore_Destroy(kv);
  }
  jsCtx_Destroy(js);
  natsConnection_Destroy(nc);
  return found;
}

TEST(NatsRoom, AShortCodeLeadsToItsRoomOnlyWhileOffered) {
  const std::string code = new_room_code();
  std::string error;
  {
    Host host;
    ASSERT_TRUE(host.link) << host.error;
    ASSERT_TRUE(host.link->offer_code(code, error)) << error;
    EXPECT_EQ(looked_up(code), host.secret);
    Host other;
    ASSERT_TRUE(other.link) << other.error;
    EXPECT_FALSE(other.link->offer_code(code, error));  // another lobby's code is never taken
    EXPECT_EQ(error.find(host.secret), std::string::npos) << error;
    EXPECT_EQ(looked_up(code), host.secret);
    host.link->withdraw_code();
    EXPECT_EQ(looked_up(code), "");
    ASSERT_TRUE(other.link->offer_code(code, error)) << error;
    EXPECT_EQ(looked_up(code), other.secret);
  }
  EXPECT_EQ(looked_up(code), "");  // a room that closes takes its code with it
}

TEST(NatsRoom, AServerThatCannotBeReachedIsAnError) {
  HandoverQueue events;
  std::string error;
  auto link = NatsRoomLink::open(
      {"nats://127.0.0.1:1", new_room_secret()}, events, 1, [](const std::string&) {}, error);
  EXPECT_FALSE(link);
  EXPECT_NE(error.find("connecting to nats://127.0.0.1:1"), std::string::npos) << error;

  // A password in the server's address never reaches a message.
  link = NatsRoomLink::open(
      {"nats://ann:hunter2@127.0.0.1:1,nats://127.0.0.1:2", new_room_secret()}, events, 1,
      [](const std::string&) {}, error);
  EXPECT_FALSE(link);
  EXPECT_EQ(error.find("hunter2"), std::string::npos) << error;
  EXPECT_NE(error.find("nats://127.0.0.1:1,nats://127.0.0.1:2"), std::string::npos) << error;
}

}  // namespace
}  // namespace dicedare::rooms
