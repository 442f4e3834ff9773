// The intro video routine and the click sound, run through a small menu scene with a video
// double: when the video starts, that it starts once, and which buttons click.
#include "presentation/presentation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "fake_video.h"
#include "platform/audio.h"
#include "platform/runtime.h"
#include "platform/store.h"

namespace dicedare {
namespace {

using testing::FakeVideo;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kClickScripts = 2;  // the fixture scene carries two click-sound scripts

std::string fixture_dir() {
  return (std::filesystem::path(__FILE__).parent_path() / "fixture").string();
}

// A run of the fixture menu with the given video service (null: none).
class Menu {
 public:
  explicit Menu(VideoService* video) {
    register_presentation_scripts(registry_);
    registry_.add_scene({0, "menu", "scenes/menu.json"});
    Services s;
    s.store = &store_;
    s.audio = &audio;
    s.video = video;
    s.assets_dir = fixture_dir();
    rt = std::make_unique<Runtime>(s, registry_);
  }

  void load() { ASSERT_TRUE(rt->load(0)) << rt->error(); }
  SceneObject& object(const std::string& name) {
    SceneObject* o = rt->scene()->get(rt->scene()->find_any(name));
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  std::uintptr_t image(const std::string& name) { return object(name).raw_image->texture; }
  void set_shown(const std::string& name, bool on) { object(name).own_shown = on; }
  void tap(const std::string& name) {
    const SceneObject& o = object(name);
    while (rt->time() + kDt < rt->settled_at()) rt->frame(kDt);  // as a player would
    rt->tap_at(o.position.x, o.position.y);
    rt->frame(kDt);
  }
  // Runs frames until `done` holds (checked after each frame); the number of frames it took,
  // or -1 when it did not happen within `limit`.
  int frames_until(const std::function<bool()>& done, int limit = 600) {
    for (int n = 1; n <= limit; ++n) {
      rt->frame(kDt);
      if (done()) return n;
    }
    return -1;
  }
  void run(double seconds) {
    for (double t = 0; t < seconds; t += kDt) rt->frame(kDt);
  }

  RecordingAudio audio;
  std::unique_ptr<Runtime> rt;

 private:
  MemoryStore store_;
  ScriptRegistry registry_;
};

struct Readiness {
  const char* name;
  std::optional<int> ready_after;  // frames after prepare(); nullopt: never
  int start_frames;                // frames from the scene start to bind-and-play
  friend void PrintTo(const Readiness& r, std::ostream* os) { *os << r.name; }
};

// Prepared at once: no wait at all. Otherwise exactly one wait of one second (60 frames),
// whether the video got ready meanwhile or never does.
const Readiness kReadiness[] = {
    {"prepared_at_once", 0, 0},
    {"prepared_within_the_wait", 10, 60},
    {"never_prepared", std::nullopt, 60},
};

class VideoStart : public ::testing::TestWithParam<Readiness> {};

TEST_P(VideoStart, BindsAndPlaysOnceAfterAtMostOneWait) {
  const Readiness& c = GetParam();
  FakeVideo video(c.ready_after);
  Menu menu(&video);
  menu.load();

  // The shown panel starts with the scene; the hidden one has not opened anything.
  ASSERT_EQ(video.logs.size(), 1u);
  auto intro = video.logs[0];
  EXPECT_EQ(intro->prepares, 1);
  auto intro_started = [&] { return intro->plays > 0; };
  int frames = intro_started() ? 0 : menu.frames_until(intro_started);
  EXPECT_EQ(frames, c.start_frames);
  EXPECT_EQ(menu.image("introImage"), intro->texture);
  EXPECT_EQ(menu.audio.starts, 1u);

  // Shown later: the start hook runs in the first frame in which the panel is visible.
  menu.run(2.0);
  menu.set_shown("latePanel", true);
  menu.rt->frame(kDt);
  ASSERT_EQ(video.logs.size(), 2u);
  auto late = video.logs[1];
  EXPECT_EQ(menu.image("lateImage"), c.start_frames == 0 ? late->texture : 0u);
  auto late_started = [&] { return late->plays > 0; };
  frames = late_started() ? 0 : menu.frames_until(late_started);
  EXPECT_EQ(frames, c.start_frames);
  EXPECT_EQ(menu.image("lateImage"), late->texture);

  // Hiding and showing the panels again starts nothing anew.
  for (int round = 0; round < 2; ++round) {
    menu.set_shown("vıdeopanel", false);
    menu.set_shown("latePanel", false);
    menu.run(1.5);
    menu.set_shown("vıdeopanel", true);
    menu.set_shown("latePanel", true);
    menu.run(1.5);
  }
  EXPECT_EQ(video.logs.size(), 2u);
  for (const auto& log : video.logs) {
    EXPECT_EQ(log->prepares, 1);
    EXPECT_EQ(log->plays, 1);
  }
  EXPECT_EQ(menu.audio.starts, 2u);

  // Each load of the scene plays the video again, with the same timing however long the run
  // has gone on.
  menu.load();
  ASSERT_EQ(video.logs.size(), 3u);
  auto again = video.logs[2];
  auto again_started = [&] { return again->plays > 0; };
  frames = again_started() ? 0 : menu.frames_until(again_started);
  EXPECT_EQ(frames, c.start_frames);
  EXPECT_EQ(again->plays, 1);
}

INSTANTIATE_TEST_SUITE_P(Presentation, VideoStart, ::testing::ValuesIn(kReadiness),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(VideoPlayback, FollowsGameTimeAndTheCurrentTexture) {
  FakeVideo video(0);
  Menu menu(&video);
  menu.load();
  auto intro = video.logs[0];
  for (int i = 0; i < 30; ++i) menu.rt->frame(kDt);
  EXPECT_NEAR(intro->played_seconds, 30 * kDt, 1e-5);

  // A texture that appears later (the window's renderer came after the scene) is shown.
  intro->texture = 0x5eed;
  menu.rt->frame(kDt);
  EXPECT_EQ(menu.image("introImage"), 0x5eedu);
}

TEST(VideoPlayback, WithoutAVideoServiceNothingStarts) {
  Menu menu(nullptr);
  menu.load();
  menu.run(2.0);
  EXPECT_EQ(menu.image("introImage"), 0u);
  EXPECT_EQ(menu.audio.starts, 0u);
}

TEST(ClickSound, EveryButtonClicksOncePerScriptHiddenOnesIncluded) {
  FakeVideo video(0);
  Menu menu(&video);
  menu.load();

  menu.tap("menuButton");
  EXPECT_EQ(menu.audio.one_shots, 1u * kClickScripts);
  EXPECT_EQ(menu.audio.last_clip, "audio/click.wav");
  EXPECT_FLOAT_EQ(menu.audio.last_volume, 1.0f);

  // A button of a hidden panel cannot be tapped; once the panel is shown it clicks too.
  menu.tap("lateButton");
  EXPECT_EQ(menu.audio.one_shots, 1u * kClickScripts);
  menu.set_shown("latePanel", true);
  menu.rt->frame(kDt);
  menu.tap("lateButton");
  EXPECT_EQ(menu.audio.one_shots, 2u * kClickScripts);

  // A new load of the scene registers anew on its own buttons, not twice.
  menu.load();
  menu.tap("menuButton");
  EXPECT_EQ(menu.audio.one_shots, 3u * kClickScripts);
}

}  // namespace
}  // namespace dicedare
