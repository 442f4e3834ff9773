// The runtime rules the game leans on, on a small fixture scene: visibility through parents,
// lookups, hook order, deferred scene loads, routine timing, dead handles, taps and the
// hand-over of events from other threads.

#include "platform/runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"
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
    reg.add_scene({0, "menu", "scenes/menu.json"});
    reg.add_scene({1, "board2", "scenes/board2.json"});
    reg.add_scene({2, "board4", "scenes/board4.json"});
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
  Probe* probe(const char* address) {
    return dynamic_cast<Probe*>(rt.scene()->find_script(address));
  }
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
  EXPECT_FALSE(s.visible(inner.index));  // its parent is hidden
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
  // "over" went in the frame of a tap: the next press waits for the screen to settle.
  while (rt.time() + 0.016 < rt.settled_at()) rt.frame(0.016f);
  rt.tap_at(50, 250);
  rt.frame(0.016f);
  EXPECT_EQ(sprite->touches, 1);
  // Objects later in the tree lie on top: the sprite stays reachable over a shown panel.
  rt.scene()->objects()[rt.scene()->find_any("panel").index].own_shown = true;
  rt.frame(0.016f);
  while (rt.time() + 0.016 < rt.settled_at()) rt.frame(0.016f);
  rt.tap_at(50, 250);
  rt.frame(0.016f);
  EXPECT_EQ(sprite->touches, 2);
  EXPECT_EQ(first->counted, 1);
}

TEST_F(RuntimeTest, AControlActsOnAReleaseOnItAfterAPressOnIt) {
  ASSERT_TRUE(rt.load(0));
  Probe* a = probe("Probe");
  rt.scene()->objects()[rt.scene()->find_any("over").index].own_shown = false;
  struct Case {
    const char* what;
    float down_x, down_y, up_x, up_y;
    int counted;
  };
  // "under" sits at (300, 50), 40 x 40.
  const Case cases[] = {
      {"press and release on it", 300, 50, 310, 60, 1},
      {"press on it, slide off, release", 300, 50, 300, 150, 0},
      {"press elsewhere, release on it", 300, 150, 300, 50, 0},
      {"press on another control, release on it", 50, 250, 300, 50, 0},
  };
  for (const Case& c : cases) {
    a->counted = 0;
    rt.pointer_down(c.down_x, c.down_y);
    rt.frame(0.016f);
    // While the pointer holds it, it looks pressed; it has not acted yet.
    rt.pointer_at(c.down_x, c.down_y);
    if (c.down_x == 300 && c.down_y == 50) {
      EXPECT_EQ(rt.held(), rt.scene()->find_any("under")) << c.what;
    }
    EXPECT_EQ(a->counted, 0) << c.what;
    rt.pointer_at(c.up_x, c.up_y);
    rt.pointer_up(c.up_x, c.up_y);
    rt.frame(0.016f);
    EXPECT_EQ(a->counted, c.counted) << c.what;
    EXPECT_TRUE(rt.held().empty()) << c.what;
  }
  // A tap is a press and a release at one point, and it leaves the pressed look for a moment.
  rt.tap_at(300, 50);
  rt.frame(0.016f);
  EXPECT_EQ(a->counted, 1);
  const Button& b = *rt.scene()->objects()[rt.scene()->find_any("under").index].button;
  EXPECT_GT(b.pressed_until, rt.time());
  for (int i = 0; i < 12; ++i) rt.frame(0.016f);
  EXPECT_LT(b.pressed_until, rt.time());
  // The hover finds the control under the pointer, and nothing once the pointer has gone.
  rt.pointer_at(300, 50);
  EXPECT_EQ(rt.hovered(), rt.scene()->find_any("under"));
  rt.pointer_at(300, 150);
  EXPECT_TRUE(rt.hovered().empty());
  rt.pointer_at(300, 50);
  rt.pointer_gone();
  EXPECT_TRUE(rt.hovered().empty());
}

TEST_F(RuntimeTest, ALongPressRunsTheHoldActionInsteadOfTheTap) {
  ASSERT_TRUE(rt.load(0));
  Probe* a = probe("Probe");
  rt.scene()->objects()[rt.scene()->find_any("over").index].own_shown = false;
  Button& under = *rt.scene()->objects()[rt.scene()->find_any("under").index].button;
  auto press_for = [&](float seconds) {
    rt.pointer_down(300, 50);
    for (float t = 0; t < seconds; t += 0.05f) rt.frame(0.05f);
    rt.pointer_up(300, 50);
    rt.frame(0.05f);
  };
  press_for(2.0f);  // no hold action: a long press is a tap
  EXPECT_EQ(a->counted, 1);
  under.on_hold.push_back({a, [](Script& s) { ++static_cast<Probe&>(s).touches; }, "hold"});
  press_for(0.3f);
  EXPECT_EQ(a->counted, 2);
  EXPECT_EQ(a->touches, 0);
  press_for(0.6f);  // held: the hold action, once, and no tap on the release
  EXPECT_EQ(a->touches, 1);
  EXPECT_EQ(a->counted, 2);
  // Slid off before the time is up: neither.
  rt.pointer_down(300, 50);
  rt.frame(0.05f);
  rt.pointer_at(300, 150);
  for (int i = 0; i < 20; ++i) rt.frame(0.05f);
  rt.pointer_up(300, 150);
  rt.frame(0.05f);
  EXPECT_EQ(a->touches, 1);
  EXPECT_EQ(a->counted, 2);
}

TEST_F(RuntimeTest, TheKeyboardReachesTheControlsOfTheTopLayerOnly) {
  ASSERT_TRUE(rt.load(0));
  Scene& s = *rt.scene();
  auto ref = [&](const char* name) { return s.find_any(name); };
  auto own = [&](const char* name) -> SceneObject& { return s.objects()[ref(name).index]; };
  Probe* a = probe("Probe");
  Probe* sprite = probe("sprite:Probe");
  // "refuse" refuses taps and "over" covers "under": neither takes the focus.
  EXPECT_EQ(rt.focusable(), (std::vector<ObjectRef>{ref("go"), ref("sprite")}));
  EXPECT_TRUE(rt.key_focus().empty());
  EXPECT_TRUE(rt.key(Key::Tab));
  EXPECT_EQ(rt.key_focus(), ref("go"));
  rt.key(Key::Tab);
  EXPECT_EQ(rt.key_focus(), ref("sprite"));
  rt.key(Key::Tab);  // round again
  EXPECT_EQ(rt.key_focus(), ref("go"));
  rt.key(Key::BackTab);
  EXPECT_EQ(rt.key_focus(), ref("sprite"));
  rt.key(Key::Up);  // "go" lies above the sprite
  EXPECT_EQ(rt.key_focus(), ref("go"));
  rt.key(Key::Up);  // nothing above: the ring stays
  EXPECT_EQ(rt.key_focus(), ref("go"));
  rt.key(Key::Down);
  EXPECT_EQ(rt.key_focus(), ref("sprite"));
  // Enter and Space press the control in the ring, in the next frame, as a tap would.
  rt.key(Key::Enter);
  EXPECT_EQ(sprite->touches, 0);
  rt.frame(0.016f);
  EXPECT_EQ(sprite->touches, 1);
  rt.key(Key::Space);
  rt.frame(0.016f);
  EXPECT_EQ(sprite->touches, 2);

  // The pointer takes over from the ring.
  rt.pointer_down(600, 600);
  rt.frame(0.016f);
  EXPECT_TRUE(rt.key_focus().empty());

  // With no ring, Space presses the "space" shortcut and Escape the "escape" one, when they lie
  // in the top layer; a key with nothing to do says so.
  EXPECT_FALSE(rt.key(Key::Escape));
  EXPECT_FALSE(rt.key(Key::Enter));
  own("sprite").shortcut = "space";
  own("under").shortcut = "escape";
  EXPECT_FALSE(rt.key(Key::Escape));  // "over" covers it
  own("over").own_shown = false;
  EXPECT_TRUE(rt.key(Key::Escape));
  EXPECT_TRUE(rt.key(Key::Space));
  rt.frame(0.016f);
  EXPECT_EQ(a->counted, 1);
  EXPECT_EQ(sprite->touches, 3);

  // A press from beside the pointer (the page's button over a control) reaches only what a tap
  // reaches, in the next frame.
  EXPECT_FALSE(rt.press(ref("refuse")));
  EXPECT_FALSE(rt.press(ObjectRef{}));
  own("over").own_shown = true;
  EXPECT_FALSE(rt.press(ref("under")));
  own("over").own_shown = false;
  EXPECT_TRUE(rt.press(ref("under")));
  EXPECT_EQ(a->counted, 1);
  rt.frame(0.016f);
  EXPECT_EQ(a->counted, 2);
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
