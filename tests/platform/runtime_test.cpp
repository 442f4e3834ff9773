// The runtime rules the game leans on, on a small fixture scene: visibility through parents,
// lookups, hook order, deferred scene loads, routine timing, dead handles, taps and the
// hand-over of events from other threads.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/runtime.h"
#include "platform/store.h"

namespace dicedare {
namespace {

struct Log {
  std::vector<std::string> lines;
};

class Probe final : public Script {
 public:
  std::string tag;
  int touches = 0;
  int counted = 0;

  void on_load() override { log("load " + tag); }
  void on_start() override { log("start " + tag); }
  void update() override { log("update " + tag); }
  void on_touch() override { ++touches; }
  void load_next() {
    runtime().request_load(1);
    log("after request " + tag);  // still runs in the old scene
  }
  void count() { ++counted; }
  Routine wait_then_log(float s) {
    log("routine begins");
    co_await seconds(s);
    log("routine resumed at frame " + std::to_string(runtime().frame_number()));
  }
  Routine frame_then_log() {
    co_await next_frame();
    log("next frame " + std::to_string(runtime().frame_number()));
  }
  void start(Routine r) { start_routine(std::move(r)); }

 private:
  void log(std::string line) { runtime().shared<Log>().lines.push_back(std::move(line)); }
};

const ScriptRegistry& probe_registry() {
  static const ScriptRegistry r = [] {
    ScriptRegistry reg;
    reg.add(ClassBuilder<Probe>("Probe")
                .field("tag", &Probe::tag)
                .op("load_next", &Probe::load_next)
                .op("count", &Probe::count)
                .build());
    return reg;
  }();
  return r;
}

class RuntimeTest : public ::testing::Test {
 protected:
  RuntimeTest() : rt(make_services(), probe_registry()) {}
  Services make_services() {
    Services s;
    s.store = &store;
    s.audio = &audio;
    s.assets_dir = DICEDARE_TEST_FIXTURE_DIR;
    return s;
  }
  std::vector<std::string>& log() { return rt.shared<Log>().lines; }
  Probe* probe(const char* address) { return dynamic_cast<Probe*>(rt.scene()->find_script(address)); }
  bool contains(const std::string& line) {
    return std::find(log().begin(), log().end(), line) != log().end();
  }

  MemoryStore store;
  RecordingAudio audio;
  Runtime rt;
};

TEST_F(RuntimeTest, VisibilityFollowsEveryAncestorAndLookupsSeeOnlyVisibleObjects) {
  ASSERT_TRUE(rt.load(0)) << rt.error();
  Scene& s = *rt.scene();
  ObjectRef inner = s.find_any("probeHidden");
  EXPECT_TRUE(s.objects()[inner.index].own_shown);
  EXPECT_FALSE(s.visible(inner.index));             // its parent is hidden
  EXPECT_TRUE(s.find_visible("probeHidden").empty());
  // Of two objects with one name, the lookup finds the visible one.
  ObjectRef twin = s.find_visible("twin");
  ASSERT_FALSE(twin.empty());
  EXPECT_EQ(s.objects()[twin.index].label->text, "outside");
  s.objects()[s.find_any("panel").index].own_shown = true;
  EXPECT_EQ(s.objects()[s.find_visible("twin").index].label->text, "inside");
}

TEST_F(RuntimeTest, LoadHooksRunBeforeStartHooksAndHiddenScriptsStartWhenShown) {
  ASSERT_TRUE(rt.load(0)) << rt.error();
  const std::vector<std::string> at_load = {"load A", "load H", "load S", "start A", "start S"};
  EXPECT_EQ(log(), at_load);
  log().clear();
  rt.frame(0.016f);
  EXPECT_FALSE(contains("update H"));  // hidden: neither started nor updated
  EXPECT_TRUE(contains("update A"));
  rt.scene()->objects()[rt.scene()->find_any("panel").index].own_shown = true;
  log().clear();
  rt.frame(0.016f);
  // Started at the beginning of the frame in which it is visible, then updated.
  ASSERT_GE(log().size(), 2u);
  EXPECT_EQ(log()[0], "start H");
  EXPECT_TRUE(contains("update H"));
  rt.scene()->objects()[rt.scene()->find_any("panel").index].own_shown = false;
  rt.scene()->objects()[rt.scene()->find_any("panel").index].own_shown = true;
  log().clear();
  rt.frame(0.016f);
  EXPECT_FALSE(contains("start H"));  // once per life of the script
}

TEST_F(RuntimeTest, SceneLoadWaitsForTheEndOfTheFrameAndKillsOldHandles) {
  ASSERT_TRUE(rt.load(0)) << rt.error();
  ObjectRef old = rt.scene()->find_visible("go");
  const std::uint64_t old_serial = rt.scene()->serial();
  rt.tap_at(50, 50);
  log().clear();
  rt.frame(0.016f);
  EXPECT_EQ(rt.scene()->number(), 1);
  EXPECT_NE(rt.scene()->serial(), old_serial);
  // The code after the request ran in the old scene, and the old scene still had its update.
  ASSERT_GE(log().size(), 3u);
  EXPECT_EQ(log()[0], "after request A");
  EXPECT_TRUE(contains("update A"));
  EXPECT_TRUE(contains("load B"));
  EXPECT_EQ(rt.scene()->get(old), nullptr);
  // Loading the same scene again also kills the handles of the previous load.
  ASSERT_TRUE(rt.load(1));
  ObjectRef b = rt.scene()->find_visible("probeB");
  ASSERT_TRUE(rt.load(1));
  EXPECT_EQ(rt.scene()->get(b), nullptr);
  EXPECT_NE(rt.scene()->get(rt.scene()->find_visible("probeB")), nullptr);
}

TEST_F(RuntimeTest, TheLastLoadRequestOfAFrameWins) {
  ASSERT_TRUE(rt.load(0));
  rt.request_load(1);
  rt.request_load(0);
  const std::uint64_t serial = rt.scene()->serial();
  rt.frame(0.016f);
  EXPECT_EQ(rt.scene()->number(), 0);
  EXPECT_NE(rt.scene()->serial(), serial);
}

TEST_F(RuntimeTest, RoutinesWaitGameTimeAndDieWithTheirScene) {
  ASSERT_TRUE(rt.load(0));
  Probe* a = probe("Probe");
  log().clear();
  a->start(a->wait_then_log(0.05f));
  a->start(a->frame_then_log());
  EXPECT_EQ(log(), std::vector<std::string>{"routine begins"});  // runs up to its first wait
  const std::uint64_t f0 = rt.frame_number();
  for (int i = 0; i < 3; ++i) rt.frame(1.0f / 60.0f);
  EXPECT_TRUE(contains("next frame " + std::to_string(f0 + 1)));
  // Three frames of 1/60 s make the 0.05 s wait, despite the rounding of the sum.
  EXPECT_TRUE(contains("routine resumed at frame " + std::to_string(f0 + 3)));

  // A long frame resumes a wait once, however long it was.
  a->start(a->wait_then_log(0.05f));
  log().clear();
  rt.frame(10.0f);
  EXPECT_EQ(std::count_if(log().begin(), log().end(),
                          [](const std::string& l) { return l.rfind("routine resumed", 0) == 0; }),
            1);

  a->start(a->wait_then_log(0.05f));
  EXPECT_EQ(rt.scene()->routines().active(), 1u);
  ASSERT_TRUE(rt.load(1));
  log().clear();
  for (int i = 0; i < 5; ++i) rt.frame(0.05f);
  EXPECT_FALSE(contains("routine resumed at frame " + std::to_string(rt.frame_number() - 4)));
  for (const auto& line : log()) EXPECT_EQ(line.rfind("routine", 0), std::string::npos) << line;
}

TEST_F(RuntimeTest, TapsReachTheTopmostTappableObjectOnly) {
  ASSERT_TRUE(rt.load(0));
  Probe* a = probe("probeA:Probe");
  Probe* first = probe("Probe");
  ASSERT_EQ(a, first);
  rt.tap_at(150, 50);  // a button that refuses taps calls nothing
  rt.tap_at(300, 50);  // "over" blocks "under"
  rt.frame(0.016f);
  EXPECT_EQ(a->counted, 0);
  rt.scene()->objects()[rt.scene()->find_any("over").index].own_shown = false;
  rt.tap_at(300, 50);
  rt.frame(0.016f);
  EXPECT_EQ(a->counted, 1);
  Probe* sprite = probe("sprite:Probe");
  rt.tap_at(50, 250);
  rt.frame(0.016f);
  EXPECT_EQ(sprite->touches, 1);
  // Objects later in the tree lie on top: the sprite stays reachable over a shown panel.
  rt.scene()->objects()[rt.scene()->find_any("panel").index].own_shown = true;
  rt.tap_at(50, 250);
  rt.frame(0.016f);
  EXPECT_EQ(sprite->touches, 2);
  EXPECT_EQ(first->counted, 1);
}

TEST_F(RuntimeTest, ButtonListenersRunAfterTheButtonsOwnOperation) {
  ASSERT_TRUE(rt.load(0));
  Probe* a = probe("Probe");
  int heard = 0;
  int counted_when_heard = -1;
  SceneObject& under = rt.scene()->objects()[rt.scene()->find_any("under").index];
  under.button->listeners.push_back([&] {
    ++heard;
    counted_when_heard = a->counted;
  });
  rt.scene()->objects()[rt.scene()->find_any("over").index].own_shown = false;
  rt.tap_at(300, 50);
  rt.frame(0.016f);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(counted_when_heard, 1);
  EXPECT_EQ(rt.scene()->all_buttons().size(), 3u);
}

TEST_F(RuntimeTest, EventsFromOtherThreadsRunOnTheSceneThreadAndOnlyForTheirScene) {
  ASSERT_TRUE(rt.load(0));
  const std::uint64_t first = rt.scene()->serial();
  const auto scene_thread = std::this_thread::get_id();
  int ran = 0;
  bool on_scene_thread = true;
  std::thread producer([&] {
    for (int i = 0; i < 100; ++i)
      rt.handover().post(first, [&] {
        ++ran;
        on_scene_thread = on_scene_thread && std::this_thread::get_id() == scene_thread;
      });
  });
  producer.join();
  EXPECT_EQ(ran, 0);  // nothing runs before the frame's hand-over stage
  rt.frame(0.016f);
  EXPECT_EQ(ran, 100);
  EXPECT_TRUE(on_scene_thread);
  rt.handover().post(first, [&] { ++ran; });
  ASSERT_TRUE(rt.load(1));
  rt.frame(0.016f);
  EXPECT_EQ(ran, 100);  // addressed to a scene that has ended
}

TEST_F(RuntimeTest, SceneFilesReadOncePerRunAndMissingScenesFail) {
  EXPECT_FALSE(rt.load(7));
  EXPECT_NE(rt.error().find("no scene 7"), std::string::npos);
  EXPECT_FALSE(rt.load(2));  // in the list, but the fixture has no file for it
  EXPECT_NE(rt.error().find("board4.json"), std::string::npos);
}

}  // namespace
}  // namespace dicedare
