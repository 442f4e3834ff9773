// Nothing hides the board: every scenario is played again in each layout, and after every
// frame of it no control, banner or overlay may lie over a square or a token, nothing but a
// full-screen dialog the players opened may lie over an open card, the dimming behind a card
// stays inside the board area, no two controls overlap and nothing shown leaves the canvas
// (support/covering.h).

#include "support/covering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/automation.h"
#include "app/game.h"
#include "platform/ads.h"
#include "platform/scene.h"
#include "support/game_options.h"

namespace dicedare {
namespace {

std::string read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Covering, NoScenarioEverHidesTheBoardOrAnOpenCardInAnyLayout) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(DICEDARE_SCENARIO_DIR))
    if (e.path().extension() == ".txt") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  // The phone's layouts, upright and sideways, on the shortest screen each is made for and on
  // a 9:21 one, whose longer canvas moves things apart.
  struct Shape {
    Layout layout;
    float aspect;
  };
  for (const Shape shape :
       {Shape{Layout::Landscape, 0}, Shape{Layout::Portrait, 0}, Shape{Layout::Phone, 740.0f / 360},
        Shape{Layout::Phone, 21.0f / 9}, Shape{Layout::PhoneWide, 780.0f / 360},
        Shape{Layout::PhoneWide, 21.0f / 9}}) {
    const Layout layout = shape.layout;
    for (const auto& file : files) {
      SCOPED_TRACE(file.filename().string() + ", " + std::string(layout_name(layout)) +
                   (shape.aspect > 0 ? " " + std::to_string(shape.aspect) : ""));
      std::vector<Command> commands;
      ASSERT_FALSE(parse_script(read(file), commands));
      GameOptions options = testing::in_memory_game(0, 1);
      options.ads = true;  // as the scenario tests run them
      options.layout = layout;
      options.aspect = shape.aspect;
      Game game(options, [](const std::string&) {});
      ASSERT_TRUE(game.start()) << game.error();
      int reported = 0;
      auto check = [&] {
        const Scene* scene = game.runtime().scene();
        if (!scene || reported > 3) return;
        if (scene->has_layout(layout)) {
          EXPECT_EQ(scene->layout(), layout);
        }
        for (const std::string& p : testing::covering_problems(*scene)) {
          if (++reported > 3) return;
          ADD_FAILURE() << "scene " << scene->name() << ", frame " << game.runtime().frame_number()
                        << ": " << p;
        }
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
  }
}

}  // namespace
}  // namespace dicedare
