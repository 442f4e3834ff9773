// A steady frame of the window, logic, drawing and present, asks the heap for nothing: on
// every board, with a card open (drawn as on an exposed window) and with a token walking. Its
// own program, since it counts every allocation the program makes.

#include <gtest/gtest.h>

#include "looks/board_looks.h"
#include "platform/sdl/frame_step.h"
#include "platform/sdl/sdl_handles.h"
#include "support/counting_allocator.h"
#include "support/game_fixture.h"

namespace dicedare {
namespace {

class SteadyFrameTest : public testing::GameFixture {};

TEST_F(SteadyFrameTest, NoBoardAllocatesInAFrameWithACardOpenOrATokenWalking) {
  struct Board {
    int scene;
    const char* control;
    const char* draw;
  };
  for (const Board b :
       {Board{1, "sıngle2", "randomMethReng"}, Board{2, "sıngle4gc", "randomMethReng"},
        Board{3, "GameControl", "randomMethR"}}) {
    for (const bool walking : {false, true}) {
      SCOPED_TRACE(std::string(b.control) + (walking ? ", a token walking" : ", a card open"));
      start(b.scene);
      SurfacePtr surface(
          SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888));
      RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
      FrameStep frames(*game, renderer.get(), board_painters());
      if (SceneObject* help = scene().get(scene().find_any("tutorıal"))) help->own_shown = false;
      call(b.control, b.draw);
      SceneObject& token = object("Player1");
      const float home = token.position.x;
      int step = 0;
      auto frame = [&] {
        if (walking)
          token.position.x = home + static_cast<float>(step++ % 120);
        else
          frames.redraw();
        return frames.step(1.0 / 60);
      };
      // Warm: every text and shape made once, the whole walk, the still objects layered.
      for (int i = 0; i < 240; ++i) frame();
      ASSERT_TRUE(shown("cezaP"));
      const std::uint64_t before = testing::heap_allocations.load();
      int drawn = 0;
      for (int i = 0; i < 120; ++i) drawn += frame() ? 1 : 0;
      EXPECT_EQ(drawn, 120);
      EXPECT_EQ(testing::heap_allocations.load() - before, 0u);
    }
  }
}

TEST_F(SteadyFrameTest, ACaretBlinkingInATypedDareAllocatesNothing) {
  start(1);
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888));
  RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
  FrameStep frames(*game, renderer.get(), board_painters());
  call("sıngle2", "tutkapa");
  call("sıngle2", "nbrac");
  call("sıngle2", "hediye1");
  tap("ceza1");
  // Longer than a short string's room inside the string itself.
  rt().text_input("sing like a pirate, loud");
  for (int i = 0; i < 120; ++i) frames.step(1.0 / 60);
  const std::uint64_t before = testing::heap_allocations.load();
  int drawn = 0;
  for (int i = 0; i < 240; ++i) drawn += frames.step(1.0 / 60) ? 1 : 0;
  EXPECT_GE(drawn, 6) << "the caret did not blink";
  EXPECT_EQ(testing::heap_allocations.load() - before, 0u);
}

}  // namespace
}  // namespace dicedare
