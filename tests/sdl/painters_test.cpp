// The painters a game registers: the renderer hands them the objects of their role, with the
// clocks it keeps for them, and follows what they say about their motion.

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "sdl/sdl_fixture.h"

namespace dicedare {
namespace {

using sdltest::FixtureRun;
using sdltest::Frame;

// Paints its objects plain green and notes the clocks it was last drawn at.
class GreenPainter final : public Painter {
 public:
  mutable PaintClock last;
  mutable int painted = 0;
  GreenPainter() : Painter(2, 1) {}
  std::uint64_t motion(const SceneObject&, const PaintClock& c) const override {
    return c.offered < 2 ? static_cast<std::uint64_t>(c.offered * 4) + 1 : 0;
  }
  double next_change(const SceneObject&, const PaintClock& c) const override {
    return c.offered < 2 ? c.time + 0.25 : std::numeric_limits<double>::infinity();
  }
  void paint(Canvas& canvas, const SceneObject&, const Box& b, const PaintClock& c) const override {
    canvas.rect(b, {0, 255, 0, 255});
    last = c;
    ++painted;
  }
};

class PaintersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.loaded()) << run.runtime().error();
    auto painter = std::make_unique<GreenPainter>();
    green = painter.get();
    painters.add("widget", std::move(painter));
    SceneObject& o = run.object("Player1");
    o.look.role = "widget";  // a role the renderer has no face of its own for
    o.touchable = true;
  }
  int green_pixels(const Frame& f) {
    const auto b = run.bounds("Player1");
    return f.count(b.x0, b.y0, b.x1, b.y1, [](std::uint32_t p) {
      return Frame::g(p) > 240 && Frame::r(p) < 20 && Frame::b(p) < 20;
    });
  }

  FixtureRun run;
  PainterRegistry painters;
  GreenPainter* green = nullptr;
};

TEST_F(PaintersTest, AnUnknownRoleIsDrawnByItsPainterAndOtherwiseAsAPlainShape) {
  sdltest::LiveRenderer with(1280, 720, run.assets(), painters);
  EXPECT_GT(green_pixels(with.draw(run.view())), 30 * 30);
  EXPECT_EQ(green->painted, 1);
  // A role is part of the look: changed, it takes its painter with it, and brings it back.
  run.object("Player1").look.role = "";
  EXPECT_EQ(green_pixels(with.draw(run.view())), 0);
  run.object("Player1").look.role = "widget";
  EXPECT_GT(green_pixels(with.draw(run.view())), 30 * 30);
  EXPECT_EQ(green->painted, 2);
  const PainterRegistry none;
  sdltest::LiveRenderer without(1280, 720, run.assets(), none);
  EXPECT_EQ(green_pixels(without.draw(run.view())), 0);
  EXPECT_EQ(green->painted, 2);
}

TEST_F(PaintersTest, ThePainterSeesItsClocksAndItsNextStepSetsTheNextFrame) {
  sdltest::LiveRenderer live(1280, 720, run.assets(), painters);
  Runtime& rt = run.runtime();
  live.draw(run.view());
  // Offered to a tap from the first frame, not active: that clock rests at its end.
  EXPECT_EQ(green->last.offered, 0);
  EXPECT_EQ(green->last.active, 1);
  EXPECT_DOUBLE_EQ(live.scene.next_change(run.view()), rt.time() + 0.25);

  rt.frame(0.5f);
  run.object("Player1").look.active = true;
  ASSERT_TRUE(live.scene.changed(run.view()));
  live.draw(run.view());
  EXPECT_NEAR(green->last.offered, 0.5, 1e-6);
  EXPECT_EQ(green->last.active, 0);

  // Each clock stops at its end; an object no longer offered starts over when offered again.
  rt.frame(1.5f);
  live.draw(run.view());
  EXPECT_EQ(green->last.offered, 2);
  EXPECT_EQ(green->last.active, 1);
  EXPECT_EQ(live.scene.next_change(run.view()), std::numeric_limits<double>::infinity());
  run.object("Player1").touchable = false;
  rt.frame(0.1f);
  live.draw(run.view());
  run.object("Player1").touchable = true;
  rt.frame(0.1f);
  live.draw(run.view());
  EXPECT_EQ(green->last.offered, 0);
}

}  // namespace
}  // namespace dicedare
