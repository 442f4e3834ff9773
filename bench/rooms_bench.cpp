// Round trips of a room on a NATS server on loopback, over whole turns on the real two-player
// board played from two phones (the phones are libnats clients here, not pages):
//   - a phone's Roll published to the dice starting on the shared screen;
//   - the host's state write to the phone receiving it (a key watcher on its seat's key).
// Run beside a server: tests/rooms/with_nats.sh build/bench/rooms_bench [TURNS]
// The host runs its frames back to back (a 1 ms sleep between them); in a window a frame's wait
// (up to 1/60 s) comes on top of the first figure.
#include <nats/nats.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "app/game.h"
#include "app/room_host.h"
#include "board/roll_rig.h"
#include "platform/scene.h"
#include "rooms/nats/nats_room.h"
#include "rooms/room_keys.h"
#include "support/game_options.h"

using namespace dicedare;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

namespace {

double ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Notes when the host began each write, by the revision it got.
struct TimedLink final : rooms::RoomTransport {
  rooms::RoomTransport& inner;
  std::mutex mutex;
  std::map<std::uint64_t, Clock::time_point> started;
  explicit TimedLink(rooms::RoomTransport& t) : inner(t) {}
  std::optional<std::uint64_t> write(const std::string& key, const std::string& value,
                                     std::string& error) override {
    const auto t0 = Clock::now();
    auto rev = inner.write(key, value, error);
    if (rev) {
      std::lock_guard lock(mutex);
      started[*rev] = t0;
    }
    return rev;
  }
};

struct Phone {
  natsConnection* nc = nullptr;
  jsCtx* js = nullptr;
  kvStore* kv = nullptr;
  kvWatcher* watcher = nullptr;
  std::thread thread;
  std::mutex mutex;
  std::map<std::uint64_t, Clock::time_point> arrived;  // revision: when the phone had it
  json state;                                          // the seat's last state

  bool open(const std::string& url, const std::string& secret, int seat) {
    if (natsConnection_ConnectTo(&nc, url.c_str()) != NATS_OK) return false;
    if (natsConnection_JetStream(&js, nc, nullptr) != NATS_OK) return false;
    if (js_KeyValue(&kv, js, rooms::room_bucket(secret).c_str()) != NATS_OK) return false;
    const std::string key = "seat." + std::to_string(seat);
    if (kvStore_Watch(&watcher, kv, key.c_str(), nullptr) != NATS_OK) return false;
    thread = std::thread([this] {
      for (;;) {
        kvEntry* e = nullptr;
        natsStatus s = kvWatcher_Next(&e, watcher, 1000);
        if (s == NATS_TIMEOUT) continue;
        if (s != NATS_OK) return;
        if (!e) continue;  // the end of the initial values
        const auto now = Clock::now();
        std::lock_guard lock(mutex);
        arrived[kvEntry_Revision(e)] = now;
        state = json::parse(kvEntry_ValueString(e), nullptr, false);
        state["rev"] = kvEntry_Revision(e);
        kvEntry_Destroy(e);
      }
    });
    return true;
  }
  json read() {
    std::lock_guard lock(mutex);
    return state;
  }
  void close() {
    if (watcher) kvWatcher_Stop(watcher);
    if (thread.joinable()) thread.join();
    if (watcher) kvWatcher_Destroy(watcher);
    if (kv) kvStore_Destroy(kv);
    if (js) jsCtx_Destroy(js);
    if (nc) natsConnection_Destroy(nc);
  }
};

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "rooms_bench: %s\n", what);
  std::_Exit(1);
}

void report(const char* what, std::vector<double> v) {
  std::sort(v.begin(), v.end());
  if (v.empty()) {
    std::printf("%s: no samples\n", what);
    return;
  }
  auto at = [&](double q) {
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * v.size()))];
  };
  std::printf("%s: n=%zu median %.2f ms, p99 %.2f ms, max %.2f ms\n", what, v.size(), at(0.5),
              at(0.99), v.back());
}

}  // namespace

int main(int argc, char** argv) {
  const char* url = std::getenv("DICEDARE_NATS_URL");
  if (!url) {
    std::fprintf(stderr, "rooms_bench: run under tests/rooms/with_nats.sh\n");
    return 2;
  }
  const int turns = argc > 1 ? std::atoi(argv[1]) : 200;
  Game game(testing::in_memory_game(1, 1), [](const std::string&) {});
  if (!game.start()) fail("the game did not start");
  Runtime& rt = game.runtime();
  auto close_tutorial = [&] {
    rt.frame(1.0f / 60);
    Script* b = rt.scene()->find_script("sıngle2");
    rt.scene()->class_of(b)->operations.at("tutkapa")(*b);
  };
  close_tutorial();

  const std::string secret = rooms::new_room_secret();
  HandoverQueue arrived;
  std::unique_ptr<RoomHost> host;
  std::string error;
  auto link = rooms::NatsRoomLink::open(
      {url, secret}, arrived, 1, [&](const std::string& m) { host->intent(m); }, error);
  if (!link) {
    std::fprintf(stderr, "rooms_bench: %s\n", error.c_str());
    return 1;
  }
  TimedLink timed(*link);
  host = std::make_unique<RoomHost>(
      secret, timed, [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
  auto frame = [&] {
    rt.frame(1.0f / 60);
    arrived.drain(1);
    host->frame(rt, nullptr, rt.time());
  };
  frame();

  natsConnection* sender = nullptr;
  if (natsConnection_ConnectTo(&sender, url) != NATS_OK) fail("no connection");
  Phone phones[2];
  std::string tokens[2];
  int ids = 0;
  auto send = [&](int seat, json j) {
    j["v"] = rooms::schema_version;
    j["id"] = "bench-intent-" + std::to_string(++ids);
    j["seat"] = seat;
    j["token"] = tokens[seat];
    const std::string m = j.dump();
    natsConnection_Publish(sender, link->intent_subject().c_str(), m.data(),
                           static_cast<int>(m.size()));
    natsConnection_Flush(sender);
  };
  auto until = [&](auto done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  };
  for (int s = 0; s < 2; ++s) {
    tokens[s] = rooms::new_seat_token();
    send(s, {{"do", "join"}, {"name", s ? "Bo" : "Ada"}, {"rev", 0}});
    if (!until([&] { return rt.scene() && host->room().seated(s); })) fail("no seat");
    if (!phones[s].open(url, secret, s)) fail("a phone could not watch its seat");
  }
  if (!until([&] { return !phones[0].read().is_null() && !phones[1].read().is_null(); }))
    fail("the phones never read their seats");

  auto dice_allows = [&] {
    const Scene& sc = *rt.scene();
    const Script* d = sc.find_script("sıng2dice");
    return sc.class_of(d)->field("rollAllowed")->get(*d).get<bool>();
  };
  // The dice takes a tap again once the roll and the walk are over.
  auto dice_takes_taps = [&] {
    const SceneObject* o = rt.scene()->get(rt.scene()->find_visible("Dice"));
    return o && o->touchable;
  };
  std::vector<double> roll_to_dice;
  for (int turn = 0; turn < turns; ++turn) {
    if (host->shown().winner >= 0) {  // a new game on the board, the seats kept
      rt.request_load(1);
      close_tutorial();
      if (!until([&] { return host->shown().dice_shown && host->shown().winner < 0; }))
        fail("no new game");
    }
    const int seat = host->shown().turn_seat;
    if (seat < 0 || !until([&] {
          json st = phones[seat].read();
          return st.value("your_turn", false);
        }))
      fail("the phone never saw its turn");
    roll_rig(rt).push(1);
    const auto t0 = Clock::now();
    send(seat, {{"do", "roll"}, {"rev", phones[seat].read()["rev"]}});
    if (!until([&] { return !dice_allows(); })) {
      fail("the dice never started");
    }
    roll_to_dice.push_back(ms(Clock::now() - t0));
    // The walk, then a card, the win at the last square, or a square with no card to vote on.
    if (!until([&] {
          const rooms::TableView& t = host->shown();
          return t.card_shown || t.winner >= 0 || (t.dice_shown && dice_takes_taps());
        })) {
      fail("the walk never ended");
    }
    if (!host->shown().card_shown) continue;
    const int voter = 1 - seat;
    if (!until([&] { return !phones[voter].read()["card"].is_null(); }))
      fail("no card reached the voter");
    send(voter, {{"do", "vote"}, {"vote", "done"}, {"rev", phones[voter].read()["rev"]}});
    if (!until([&] { return !host->shown().card_shown; })) fail("the vote did not close the card");
  }
  for (int i = 0; i < 100; ++i) frame();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));

  std::vector<double> write_to_phone;
  {
    std::lock_guard a(timed.mutex);
    for (Phone& p : phones) {
      std::lock_guard b(p.mutex);
      for (auto& [rev, when] : p.arrived)
        if (auto it = timed.started.find(rev); it != timed.started.end())
          write_to_phone.push_back(ms(when - it->second));
    }
  }
  for (Phone& p : phones) p.close();
  natsConnection_Destroy(sender);
  std::printf("rooms_bench: %d turns on loopback\n", turns);
  report("phone's Roll published -> dice starts on the shared screen", roll_to_dice);
  report("host's state write -> the phone has it", write_to_phone);
  return 0;
}
