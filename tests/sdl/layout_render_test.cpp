// The real scenes drawn in both layouts: the frame takes the layout's canvas, every token on
// the board shows in its own colour where the scene puts it, an open card shows whole, and
// nothing covers the board or the card.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/game.h"
#include "board/path_follower.h"
#include "board/roll_rig.h"
#include "looks/board_looks.h"
#include "sdl/sdl_fixture.h"
#include "support/covering.h"
#include "support/game_options.h"

namespace dicedare {
namespace {

using sdltest::Frame;

struct Screen {
  const char* what;
  int scene;
  bool card;  // roll onto a card
};

class LayoutScreen {
 public:
  LayoutScreen(const Screen& screen, Layout layout) {
    GameOptions o = testing::in_memory_game(screen.scene, 3);
    o.layout = layout;
    game_ = std::make_unique<Game>(o, [](const std::string&) {});
    EXPECT_TRUE(game_->start()) << game_->error();
    Runtime& rt = game_->runtime();
    if (screen.scene == 0) {
      tap("IntroStart");
    } else {
      tap("tutorıal-close");
    }
    if (screen.card) {
      roll_rig(rt).push(3);  // square 3 is a question
      for (Script* s : object("Dice").scripts) s->on_touch();
      for (int i = 0; i < 600; ++i) rt.frame(1.0f / 60);
      EXPECT_FALSE(rt.scene()->find_visible("cezaP").empty()) << screen.what;
    }
  }
  Scene& scene() { return *game_->runtime().scene(); }
  SceneObject& object(const std::string& name) {
    return scene().objects()[scene().find_any(name).index];
  }
  Frame render() {
    std::string error;
    FrameView view = frame_view(game_->runtime(), nullptr);
    view.raw_textures = false;
    SurfacePtr s = render_frame(view, DICEDARE_ASSETS_DIR, board_painters(), error);
    EXPECT_TRUE(s) << error;
    return s ? sdltest::pixels_of(s.get()) : Frame{};
  }
  std::set<std::string> problems() {
    const auto list = testing::covering_problems(scene());
    return {list.begin(), list.end()};
  }

 private:
  void tap(const std::string& name) {
    Runtime& rt = game_->runtime();
    const SceneObject& o = object(name);
    rt.tap_at(o.position.x, o.position.y);
    for (int i = 0; i < 3; ++i) rt.frame(1.0f / 60);
  }
  std::unique_ptr<Game> game_;
};

// Pixels near the token's middle that have its colour.
int token_pixels(const Frame& f, const SceneObject& token) {
  const Color c = token.look.fill;
  const int cx = static_cast<int>(token.position.x), cy = static_cast<int>(token.position.y);
  const int r = static_cast<int>(token.width / 4);
  return f.count(cx - r, cy, cx + r, cy + r, [&](std::uint32_t p) {
    return std::abs(Frame::r(p) - c.r) + std::abs(Frame::g(p) - c.g) + std::abs(Frame::b(p) - c.b) <
           60;
  });
}

TEST(LayoutRender, EachScreenInBothLayouts) {
  const Screen screens[] = {{"menu", 0, false},
                            {"two-player board", 1, false},
                            {"four-player board", 2, false},
                            {"two-player board, a card open", 1, true}};
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.what);
    LayoutScreen landscape(screen, Layout::Landscape), portrait(screen, Layout::Portrait);
    ASSERT_EQ(portrait.scene().layout(), Layout::Portrait);
    const Frame wide = landscape.render(), tall = portrait.render();
    EXPECT_EQ(wide.w, 1280);
    EXPECT_EQ(wide.h, 720);
    EXPECT_EQ(tall.w, 720);
    EXPECT_EQ(tall.h, 1280);
    for (const std::string& p : landscape.problems()) ADD_FAILURE() << "landscape: " << p;
    for (const std::string& p : portrait.problems()) ADD_FAILURE() << "portrait: " << p;
    if (screen.card) {
      // The open card shows whole: its face colour fills most of it, all of it inside the frame.
      const SceneObject& card = portrait.object("cezaP");
      const Color face = card.look.fill;
      const int x0 = static_cast<int>(card.position.x - card.width / 2);
      const int y0 = static_cast<int>(card.position.y - card.height / 2);
      const int x1 = x0 + static_cast<int>(card.width), y1 = y0 + static_cast<int>(card.height);
      EXPECT_TRUE(x0 >= 0 && y0 >= 0 && x1 <= tall.w && y1 <= tall.h);
      const int area = (x1 - x0) * (y1 - y0);
      EXPECT_GT(tall.count(x0, y0, x1, y1,
                           [&](std::uint32_t p) {
                             return std::abs(Frame::r(p) - face.r) +
                                        std::abs(Frame::g(p) - face.g) +
                                        std::abs(Frame::b(p) - face.b) <
                                    30;
                           }),
                area / 2);
      continue;  // the board beneath is dimmed on purpose
    }
    // Every token shows, in its colour, where the portrait scene has it.
    for (int k = 1; k <= 4; ++k) {
      const ObjectRef t = portrait.scene().find_visible("Player" + std::to_string(k));
      if (t.empty()) continue;
      const SceneObject& token = portrait.scene().objects()[t.index];
      EXPECT_GT(token_pixels(tall, token), 10) << token.name;
    }
  }
}

// The same checks catch a control placed over the board: the token under it no longer shows,
// and the covering check names it.
TEST(LayoutRender, AControlPlacedOverATokenIsCaught) {
  LayoutScreen portrait({"two-player board", 1, false}, Layout::Portrait);
  SceneObject& token = portrait.object("Player1");
  ASSERT_GT(token_pixels(portrait.render(), token), 10);
  portrait.object("Dice").position = token.position;
  EXPECT_LE(token_pixels(portrait.render(), token), 10);
  bool named = false;
  for (const std::string& p : portrait.problems())
    named = named || p == "\"Dice\" covers \"Player1\"";
  EXPECT_TRUE(named);
}

}  // namespace
}  // namespace dicedare
