// The path follower on a fixture of unit squares, a waypoint off depth 0 and a token without
// waypoints.

#include "board/path_follower.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/game.h"
#include "platform/runtime.h"
#include "platform/scene_loader.h"
#include "platform/store.h"

namespace dicedare {
namespace {

// Each test gets its own runtime with the fixture's scene 0 loaded. Setting move_allowed starts a
// token, calls to rt.frame carry it along, and the results are read back from the follower and the
// scene object.
class PathFollowing : public ::testing::Test {
 protected:
  // services() runs before the constructor body, so it may touch only members declared ahead of
  // rt.
  PathFollowing() : rt(services(), game_scripts()) {}
  Services services() {
    Services s;
    s.store = &store;
    s.assets_dir = DICEDARE_BOARD_FIXTURE_DIR;
    return s;
  }
  // A failed load ends the test here, before its body looks up tokens in the scene.
  void SetUp() override { ASSERT_TRUE(rt.load(0)) << rt.error(); }
  PathFollower& follower(const char* name) {
    return *PathFollower::of(rt, rt.scene()->find_any(name));
  }
  Vec3 at(const char* name) {
    return rt.scene()->objects()[rt.scene()->find_any(name).index].position;
  }

  // Must stay above rt: members are built in declaration order and destroyed in reverse, so the
  // store outlives the runtime that holds its address.
  MemoryStore store;
  Runtime rt;
};

TEST_F(PathFollowing, StartsOnWaypointZeroAndWalksOneUnitSquarePerSecond) {
  PathFollower& f = follower("walker");
  EXPECT_EQ(at("walker").x, 0.0f);
  EXPECT_EQ(at("walker").z, 0.0f);  // placed at the full position of waypoint 0
  f.move_allowed = true;
  rt.frame(0.25f);
  EXPECT_EQ(f.waypoint_index, 1);  // already on waypoint 0: counted without moving
  EXPECT_EQ(at("walker").x, 0.0f);
  // Three quarter-second frames cover 0.75 of the square, so the index still names the waypoint
  // ahead. The fourth completes it.
  for (int i = 0; i < 3; ++i) rt.frame(0.25f);
  EXPECT_NEAR(at("walker").x, 0.75f, 1e-6);
  EXPECT_EQ(f.waypoint_index, 1);
  rt.frame(0.25f);
  EXPECT_EQ(f.waypoint_index, 2);
  EXPECT_EQ(at("walker").x, 1.0f);  // exactly on the waypoint, the rest of the step dropped
  EXPECT_EQ(at("walker").y, 0.0f);
}

TEST_F(PathFollowing, StoppingMidSegmentHoldsTheTokenAndResumingHeadsForTheSameWaypoint) {
  PathFollower& f = follower("walker");
  f.move_allowed = true;
  // Uses up the motionless advance past waypoint 0, so the next 0.5 s ends halfway to waypoint 1.
  rt.frame(0.1f);
  rt.frame(0.5f);
  f.move_allowed = false;
  const Vec3 held = at("walker");
  for (int i = 0; i < 10; ++i) rt.frame(0.5f);
  EXPECT_EQ(at("walker").x, held.x);
  f.move_allowed = true;
  // Another 0.5 completes the square only if the walk resumes from the held place; starting over
  // from waypoint 0 would leave the index at 1.
  rt.frame(0.5f);
  EXPECT_EQ(f.waypoint_index, 2);
}

TEST_F(PathFollowing, ALongFrameNeverSkipsAWaypointAndTheEndIsTheEnd) {
  PathFollower& f = follower("walker");
  f.move_allowed = true;
  // One frame advances the index by one at most, however long it is: the first counts waypoint 0,
  // the next three reach one waypoint each.
  for (int i = 1; i <= 4; ++i) {
    rt.frame(1000.0f);
    EXPECT_EQ(f.waypoint_index, i);
  }
  EXPECT_EQ(at("walker").x, 4.0f);
  EXPECT_EQ(at("walker").y, 5.0f);
  rt.frame(1000.0f);
  EXPECT_EQ(f.waypoint_index, 4);  // the number of waypoints: nothing left to walk to
  EXPECT_EQ(at("walker").x, 4.0f);
}

TEST_F(PathFollowing, AWaypointOffDepthZeroIsNeverReached) {
  PathFollower& f = follower("diver");
  f.move_allowed = true;
  for (int i = 0; i < 20; ++i) rt.frame(1.0f);
  // Index 1 means waypoint 0 was counted and the next never was: the token matches it in x and y,
  // but its own depth stays 0.
  EXPECT_EQ(f.waypoint_index, 1);
  EXPECT_EQ(at("diver").x, 20.0f);  // stands on its (x, y), depth 0, for ever
  EXPECT_EQ(at("diver").z, 0.0f);
}

TEST_F(PathFollowing, ATokenWithoutWaypointsIsNeverPlacedAndNeverMoves) {
  PathFollower& f = follower("idle");
  f.move_allowed = true;
  for (int i = 0; i < 5; ++i) rt.frame(1.0f);
  // Still where the scene file put it, even with moving allowed.
  EXPECT_EQ(at("idle").x, 3.0f);
  EXPECT_EQ(f.waypoint_index, 0);
}

TEST_F(PathFollowing, TheSceneCheckWarnsNamingTokenAndWaypoint) {
  std::ifstream in(std::string(DICEDARE_BOARD_FIXTURE_DIR) + "/scenes/menu.json");
  std::stringstream text;
  text << in.rdbuf();
  BuildResult r = SceneBuilder::build(rt, 0, "paths", "paths.json", text.str(), 99);
  ASSERT_TRUE(r.errors.empty());
  // Both oddities are warnings, not errors. The size is asserted first because the lines below
  // index the list.
  ASSERT_EQ(r.warnings.size(), 2u);
  EXPECT_NE(r.warnings[0].find("waypoint \"d1\" of token \"diver\" is off depth 0"),
            std::string::npos)
      << r.warnings[0];
  EXPECT_NE(r.warnings[1].find("token \"idle\" has no waypoints"), std::string::npos)
      << r.warnings[1];
}

TEST_F(PathFollowing, AnotherSpeedThanAForwardOneIsAnError) {
  std::ifstream in(std::string(DICEDARE_BOARD_FIXTURE_DIR) + "/scenes/menu.json");
  std::stringstream text;
  text << in.rdbuf();
  const std::string good = text.str();
  const std::string at = "\"moveSpeed\": 100";
  // Without this guard a changed fixture would make replace throw on npos instead of failing with
  // a clear message.
  ASSERT_NE(good.find(at), std::string::npos);
  // Two values at or below the lower bound and one above 100000. Each goes into a fresh copy,
  // replacing the first match only, hence exactly one error.
  for (const char* speed : {"0", "-100", "1e9"}) {
    std::string bad = good;
    bad.replace(bad.find(at), at.size(), std::string("\"moveSpeed\": ") + speed);
    BuildResult r = SceneBuilder::build(rt, 0, "paths", "paths.json", bad, 99);
    ASSERT_EQ(r.errors.size(), 1u) << speed;
    EXPECT_NE(r.errors[0].find("must be above 0 and at most 100000 units a second"),
              std::string::npos)
        << r.errors[0];
  }
}

}  // namespace
}  // namespace dicedare
