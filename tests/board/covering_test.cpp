// Nothing hides the board: every scenario is played again, and after every frame of it no
// control, banner or overlay may lie over a square or a token, nothing but a full-screen
// dialog the players opened may lie over an open card, and the dimming behind a card stays
// inside the board area.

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

struct Area {
  float x0, y0, x1, y1;
  bool overlaps(const Area& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool inside(const Area& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
};

Area area_of(const SceneObject& o) {
  return {o.position.x - o.width / 2, o.position.y - o.height / 2, o.position.x + o.width / 2,
          o.position.y + o.height / 2};
}

// Whether the object puts anything on the screen.
bool draws(const SceneObject& o) {
  return !o.look.shape.empty() || (o.label && !o.label->text.empty()) || o.image != no_sprite ||
         o.input;
}

bool is_piece(const SceneObject& o) {
  return o.name.rfind("square-", 0) == 0 ||
         (o.look.role == "token" && o.name.rfind("Player", 0) == 0);
}

const char* const card_layer[] = {"cezaP", "cbutton", "hbutton", "NotDoneButton"};

// The problems of the scene as it stands, each named.
std::vector<std::string> covering_problems(const Scene& scene) {
  const auto& objects = scene.objects();
  const std::size_t n = objects.size();
  std::vector<char> visible(n), in_card(n), in_modal(n), in_screen_modal(n);
  for (std::size_t i = 0; i < n; ++i) {
    const SceneObject& o = objects[i];
    const bool parent_ok = o.parent == UINT32_MAX || visible[o.parent];
    visible[i] = o.own_shown && parent_ok;
    const bool parent_card = o.parent != UINT32_MAX && in_card[o.parent];
    const bool parent_modal = o.parent != UINT32_MAX && in_modal[o.parent];
    in_card[i] = parent_card || std::find(std::begin(card_layer), std::end(card_layer), o.name) !=
                                    std::end(card_layer);
    // A panel the players open and close themselves (tutorial, points, win panel, the dimming
    // behind a card) lies over the board on purpose.
    in_modal[i] = parent_modal || (o.look.role == "overlay" && o.look.blocks_taps);
    // One that dims the whole screen may also lie over an open card: it dims the card with
    // everything else, no tap reaches through it, and closing it gives the card back.
    const Area a = area_of(o);
    in_screen_modal[i] = (o.parent != UINT32_MAX && in_screen_modal[o.parent]) ||
                         (o.look.role == "overlay" && o.look.blocks_taps && a.x0 <= 0 &&
                          a.y0 <= 0 && a.x1 >= scene.width() && a.y1 >= scene.height());
  }
  // A card is open while its panel shows; its buttons alone (a square without a card) are
  // controls like any other and may cover nothing.
  bool card_open = false;
  for (std::size_t i = 0; i < n; ++i)
    if (visible[i] && objects[i].name == "cezaP") card_open = true;

  std::vector<std::string> problems;
  for (std::size_t p = 0; p < n; ++p) {
    if (!visible[p]) continue;
    const SceneObject& below = objects[p];
    const bool piece = is_piece(below);
    const bool card = card_open && in_card[p] && draws(below);
    if (!piece && !card) continue;
    for (std::size_t i = p + 1; i < n; ++i) {
      const SceneObject& o = objects[i];
      if (!visible[i] || !draws(o) || is_piece(o) || !area_of(o).overlaps(area_of(below))) continue;
      if (card) {
        if (in_card[i] || in_screen_modal[i]) continue;  // the card's own parts, a dialog
        problems.push_back("\"" + o.name + "\" lies over the open card's \"" + below.name + "\"");
        continue;
      }
      if (in_modal[i] || (card_open && in_card[i])) continue;
      problems.push_back("\"" + o.name + "\" covers \"" + below.name + "\"");
    }
  }
  const ObjectRef frame = scene.find_any("BoardFrame");
  const ObjectRef dim = scene.find_visible("panelgıbı");
  if (!frame.empty() && !dim.empty() &&
      !area_of(objects[dim.index]).inside(area_of(objects[frame.index])))
    problems.push_back("\"panelgıbı\" reaches beyond the board area");
  return problems;
}

std::string read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Covering, NoScenarioEverHidesTheBoardOrAnOpenCard) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(DICEDARE_SCENARIO_DIR))
    if (e.path().extension() == ".txt") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::vector<Command> commands;
    ASSERT_FALSE(parse_script(read(file), commands));
    GameOptions options = testing::in_memory_game(0, 1);
    options.ads = true;  // as the scenario tests run them
    Game game(options, [](const std::string&) {});
    ASSERT_TRUE(game.start()) << game.error();
    int reported = 0;
    auto check = [&] {
      const Scene* scene = game.runtime().scene();
      if (!scene || reported > 3) return;
      for (const std::string& p : covering_problems(*scene)) {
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

}  // namespace
}  // namespace dicedare
