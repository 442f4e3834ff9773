// The window's frame step on the real scenes: a frame is drawn only when the picture changed,
// and between changes the loop is told how long it may sleep, while game time keeps up with
// the clock.

#include "platform/sdl/frame_step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "looks/board_looks.h"
#include "menu/main_menu.h"
#include "platform/sdl/sdl_handles.h"
#include "support/game_fixture.h"

namespace dicedare {
namespace {

class FrameStepTest : public testing::GameFixture {
 protected:
  SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888)};
  RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};

  struct Run {
    int steps = 0, presents = 0;
  };
  // The window's loop for `seconds` without input: a step at the display's rate while the step
  // asks for one, else one after the sleep it allows.
  Run leave_alone(FrameStep& frames, double seconds) {
    Run r;
    for (double t = 0; t < seconds - 1e-9 && r.steps < 100000;) {
      const double idle = frames.idle_for();
      const double dt = idle > 0 ? std::min(idle, seconds - t) : 1.0 / 60;
      r.presents += frames.step(dt) ? 1 : 0;
      ++r.steps;
      t += dt;
    }
    return r;
  }
  void tap_at_object(const std::string& name) {
    const SceneObject& o = object(name);
    rt().tap_at(o.position.x, o.position.y);
  }
};

TEST_F(FrameStepTest, BoardLeftAloneSleepsUntilInputAndMotionRunsAtTheDisplaysRate) {
  start(1);
  FrameStep frames(*game, renderer.get(), board_painters());
  EXPECT_TRUE(frames.step(1.0 / 60));  // the first frame is drawn
  tap_at_object("tutorıal-close");
  leave_alone(frames, 10);  // the panel goes, the dice's glow pulses and comes to rest
  ASSERT_FALSE(shown("tutorıal"));
  EXPECT_EQ(frames.idle_for(), std::numeric_limits<double>::infinity());
  const Run still = leave_alone(frames, 60);
  EXPECT_LE(still.steps, 1);
  EXPECT_EQ(still.presents, 0);

  // A roll, tapped as in the window: frames at the display's rate, with no input, through the
  // tumble (a new face every 0.05 s), the walk and the card coming up; then sleep again.
  tap_at_object("Dice");
  frames.step(1.0 / 60);
  const Run roll = leave_alone(frames, 8);
  ASSERT_TRUE(shown("cezaP"));
  EXPECT_GT(token(1).waypoint_index, 1);
  EXPECT_GT(roll.presents, 21 + 20);
  EXPECT_EQ(frames.idle_for(), std::numeric_limits<double>::infinity());
  // A window shown again draws its frame though nothing moved.
  leave_alone(frames, 10);
  frames.redraw();
  EXPECT_TRUE(frames.step(0.5));
  EXPECT_FALSE(frames.step(0.5));
}

TEST_F(FrameStepTest, MenuSleepsFromOneCountdownSecondToTheNextAndKeepsTime) {
  start(0);
  FrameStep frames(*game, renderer.get(), board_painters());
  tap_at_object("IntroStart");
  leave_alone(frames, 2);
  auto& menu = script<MainMenu>("game2");
  const float before = menu.seconds_left;
  ASSERT_GT(before, 25);
  const Run idle = leave_alone(frames, 20);
  EXPECT_NEAR(menu.seconds_left, before - 20, 0.01);  // game time follows the sleeps
  // About one wake a second, each with its few settling frames; never the display's rate.
  EXPECT_GE(idle.steps, 19);
  EXPECT_LE(idle.steps, 20 * (FrameStep::settle_frames + 2));
  EXPECT_LE(idle.presents, 21);
  EXPECT_GT(frames.idle_for(), 0);
  EXPECT_LE(frames.idle_for(), 1.0);
}

}  // namespace
}  // namespace dicedare
