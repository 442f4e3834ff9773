// What a real window shows, read back from the X server, against a whole frame drawn by a
// second renderer that never draws only what changed: pixel for pixel, at every presented
// frame, through a token's walk, a card opening, a resize, an expose, fullscreen and back, a
// scene load and a switch to the portrait layout. Needs an X server (ctest runs it under
// xvfb-run).

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "board/roll_rig.h"
#include "looks/board_looks.h"
#include "platform/layout.h"
#include "platform/sdl/frame_step.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/renderer_choice.h"
#include "platform/sdl/sdl_handles.h"
#include "sdl/x_screen.h"
#include "support/game_fixture.h"

namespace dicedare {
namespace {

class WindowPresentTest : public testing::GameFixture {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  // The reference's own frame buffer, as 0xRRGGBB.
  static std::vector<std::uint32_t> in_surface(SDL_Window* window, int& w, int& h) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    std::vector<std::uint32_t> out;
    if (!s || s->format->BytesPerPixel != 4) return out;
    w = s->w;
    h = s->h;
    for (int y = 0; y < h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          static_cast<const char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
      for (int x = 0; x < w; ++x) {
        const std::uint32_t p = row[x];
        const std::uint32_t r = (p & s->format->Rmask) >> s->format->Rshift,
                            g = (p & s->format->Gmask) >> s->format->Gshift,
                            b = (p & s->format->Bmask) >> s->format->Bshift;
        out.push_back(r << 16 | g << 8 | b);
      }
    }
    return out;
  }
};

TEST_F(WindowPresentTest, EveryFrameOnScreenIsTheWholeFramesPicture) {
  start(1);
  call("sıngle2", "tutkapa");
  // The window plays; the reference, hidden, draws each of its frames whole.
  WindowPtr window(
      SDL_CreateWindow("window", 0, 0, 1280, 720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  WindowPtr reference_window(
      SDL_CreateWindow("reference", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE));
  ASSERT_TRUE(window && reference_window) << SDL_GetError();
  std::string why;
  RendererPtr renderer(make_window_renderer(window.get(), RendererChoice::software, why));
  RendererPtr reference_renderer(
      make_window_renderer(reference_window.get(), RendererChoice::software, why));
  ASSERT_TRUE(renderer && reference_renderer) << SDL_GetError();
  FrameStep frames(*game, renderer.get(), board_painters());
  SceneRenderer reference(reference_renderer.get(), DICEDARE_ASSETS_DIR, board_painters());
  const Uint32 id = SDL_GetWindowID(window.get());

  int drawn_frames = 0, partial = 0;
  std::string failed;
  // One frame as the window's loop runs it: its events, the scenes arranged for its shape,
  // the step; then the reference's frame, and the two pictures compared when the frame drew
  // and at the end of each step (the picture must be right even when it did not draw).
  auto frame = [&](const std::string& what, bool last) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_WINDOWEVENT && e.window.windowID == id) frames.redraw();
    int w = 0, h = 0;
    SDL_GetWindowSize(window.get(), &w, &h);
    rt().set_layout(layout_for(w, h));
    const bool drawn = frames.step(1.0 / 60);
    const FrameView view = frame_view(rt(), nullptr);
    if (reference.changed(view)) {
      reference.draw(view);
      SDL_RenderFlush(reference_renderer.get());
    }
    if (drawn) {
      ++drawn_frames;
      partial += frames.scene_renderer().drew_whole() ? 0 : 1;
    }
    if ((!drawn && !last) || !failed.empty()) return;
    int sw = 0, sh = 0, rw = 0, rh = 0;
    const auto shown = xtest::window_pixels(window.get(), sw, sh);
    const auto whole = in_surface(reference_window.get(), rw, rh);
    if (shown.empty() || sw != rw || sh != rh) {
      failed = what + ": the window is " + std::to_string(sw) + "x" + std::to_string(sh) +
               ", the whole frame " + std::to_string(rw) + "x" + std::to_string(rh);
      return;
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
      if (shown[i] != whole[i]) {
        failed = what + ": pixel (" + std::to_string(i % sw) + ", " + std::to_string(i / sw) +
                 ") differs";
        return;
      }
  };
  auto run = [&](const std::string& what, int n) {
    for (int i = 0; i < n; ++i) frame(what, i + 1 == n);
  };
  // Both windows take the same size; the reference is hidden, so nobody sizes it but us.
  auto resize = [&](int w, int h) {
    SDL_SetWindowSize(window.get(), w, h);
    SDL_SetWindowSize(reference_window.get(), w, h);
  };
  auto tap = [&](const char* name) {
    const SceneObject& o = object(name);
    rt().tap_at(o.position.x, o.position.y);
  };

  auto nothing = [] { return true; };
  const struct {
    const char* what;
    std::function<void()> act;
    int frames;
    std::function<bool()> then;  // what the step must have led to
  } steps[] = {
      {"the board shown", [] {}, 20, nothing},
      {"a token walks to a card",
       [&] {
         roll_rig(rt()).push(3);
         tap("Dice");
       },
       220, [&] { return shown("cezaP"); }},
      {"the window resized", [&] { resize(1000, 640); }, 10, nothing},
      {"the window exposed", [&] { xtest::expose(window.get()); }, 10, nothing},
      {"the card confirmed", [&] { tap("cbutton"); }, 60, [&] { return !shown("cezaP"); }},
      {"fullscreen",
       [&] {
         SDL_Rect screen{};
         SDL_GetDisplayBounds(0, &screen);
         SDL_SetWindowPosition(window.get(), screen.x, screen.y);
         resize(screen.w, screen.h);
         SDL_SetWindowFullscreen(window.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
       },
       10, nothing},
      {"the next walk in fullscreen",
       [&] {
         roll_rig(rt()).push(2);
         tap("Dice");
       },
       200, [&] { return shown("cezaP"); }},
      {"back to a window",
       [&] {
         SDL_SetWindowFullscreen(window.get(), 0);
         resize(1280, 720);
       },
       10, nothing},
      {"the menu loaded", [&] { rt().request_load(0); }, 40, [&] { return scene().number() == 0; }},
      {"the portrait layout", [&] { resize(720, 1280); }, 20,
       [&] { return rt().layout() == Layout::Portrait; }},
      {"the four-player board in portrait", [&] { rt().request_load(2); }, 40,
       [&] { return scene().number() == 2; }},
  };
  for (const auto& step : steps) {
    step.act();
    run(step.what, step.frames);
    ASSERT_TRUE(failed.empty()) << failed;
    ASSERT_TRUE(step.then()) << step.what << ": not as the step should have left it";
  }
  // The window did draw only what changed in most of the frames it drew.
  EXPECT_GT(partial, drawn_frames / 2) << drawn_frames << " frames drawn";
}

}  // namespace
}  // namespace dicedare
