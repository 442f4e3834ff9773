// Both layouts of the game's scenes: the covering check catches a bad portrait place, and a
// layout change in the middle of a walk ends where the walk would have ended. (The covering
// test plays every scenario in both layouts.)

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/covering.h"
#include "support/game_fixture.h"

namespace dicedare {
namespace {

const char* name_of(Layout l) {
  return l == Layout::Portrait ? "portrait" : "landscape";
}

class LayoutGame : public testing::GameFixture {};

// A purposely bad portrait place is caught: the dice put over a square.
TEST_F(LayoutGame, CoveringCheckCatchesAControlOverASquare) {
  start(1);
  rt().set_layout(Layout::Portrait);
  call("sıngle2", "tutkapa");
  frames(2);
  EXPECT_TRUE(testing::covering_problems(scene()).empty());
  object("Dice").position = object("square-12").position;
  const auto problems = testing::covering_problems(scene());
  EXPECT_NE(std::find(problems.begin(), problems.end(), "\"Dice\" covers \"square-12\""),
            problems.end());
}

// Turning the window halfway through a walk: the token goes on along the portrait path and
// stops on the same square as without the turn, exactly on its waypoint.
TEST_F(LayoutGame, ALayoutChangeDuringAWalkEndsOnTheSameSquare) {
  for (Layout end : {Layout::Portrait, Layout::Landscape}) {
    SCOPED_TRACE(name_of(end));
    start(1);
    rt().set_layout(end == Layout::Portrait ? Layout::Landscape : Layout::Portrait);
    call("sıngle2", "tutkapa");
    frames(2);
    roll(5);
    frames(10);  // on its way
    PathFollower& walker = token(1);
    ASSERT_GT(walker.waypoint_index, 0);
    ASSERT_LT(walker.waypoint_index, 6);
    rt().set_layout(end);
    walk();
    EXPECT_EQ(walker.waypoint_index, 6);
    const Vec3 at = object("Player1").position;
    const Vec3 square = scene().get(walker.waypoints[5])->position;
    EXPECT_NEAR(at.x, square.x, 0.01);
    EXPECT_NEAR(at.y, square.y, 0.01);
    EXPECT_EQ(square.x, scene().placement(end, walker.waypoints[5].index).position.x);
  }
}

}  // namespace
}  // namespace dicedare
