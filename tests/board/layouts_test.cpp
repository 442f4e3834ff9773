// Both layouts of the game's scenes: every scenario played in each, with nothing ever hiding
// the board or an open card; a layout change in the middle of a walk that ends where it would
// have ended.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/automation.h"
#include "app/game.h"
#include "platform/ads.h"
#include "support/covering.h"
#include "support/game_fixture.h"

namespace dicedare {
namespace {

std::string read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const char* name_of(Layout l) {
  return l == Layout::Portrait ? "portrait" : "landscape";
}

// Every problem seen in any frame of every scenario, as "scene: problem".
std::set<std::string> problems_in_scenarios(Layout layout) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(DICEDARE_SCENARIO_DIR))
    if (e.path().extension() == ".txt") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  EXPECT_FALSE(files.empty());
  std::set<std::string> seen;
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::vector<Command> commands;
    EXPECT_FALSE(parse_script(read(file), commands));
    GameOptions options = testing::in_memory_game(0, 1);
    options.ads = true;  // as the scenario tests run them
    options.layout = layout;
    Game game(options, [](const std::string&) {});
    EXPECT_TRUE(game.start()) << game.error();
    auto check = [&] {
      const Scene* scene = game.runtime().scene();
      if (!scene) return;
      EXPECT_EQ(scene->layout(), scene->has_layout(layout) ? layout : Layout::Landscape);
      for (const std::string& p : testing::covering_problems(*scene))
        seen.insert(scene->name() + ": " + p);
    };
    check();
    std::ostringstream out;
    const int rc = run_script(game, commands, out, [&](float dt) {
      if (auto* ads = game.ads()) ads->advance(dt);
      game.runtime().frame(dt);
      check();
    });
    EXPECT_EQ(rc, 0) << out.str();
  }
  return seen;
}

// What lies over the board in landscape keeps its place on the board in portrait, so the
// portrait layout may show no problem that the landscape one does not; and it has none of its
// own (controls on top of each other, pieces off the canvas, the dimming beyond the board).
TEST(Layouts, ThePortraitLayoutHidesNothingTheLandscapeOneShows) {
  const std::set<std::string> landscape = problems_in_scenarios(Layout::Landscape);
  const std::set<std::string> portrait = problems_in_scenarios(Layout::Portrait);
  for (const std::string& p : portrait)
    if (!landscape.count(p)) ADD_FAILURE() << "portrait only: " << p;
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
    FollowThePath& walker = token(1);
    ASSERT_GT(walker.waypointIndex, 0);
    ASSERT_LT(walker.waypointIndex, 6);
    rt().set_layout(end);
    walk();
    EXPECT_EQ(walker.waypointIndex, 6);
    const Vec3 at = object("Player1").position;
    const Vec3 square = scene().get(walker.waypoints[5])->position;
    EXPECT_NEAR(at.x, square.x, 0.01);
    EXPECT_NEAR(at.y, square.y, 0.01);
    EXPECT_EQ(square.x, scene().placement(end, walker.waypoints[5].index).position.x);
  }
}

}  // namespace
}  // namespace dicedare
