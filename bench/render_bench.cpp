// How long one frame takes on the software renderer at 1280 x 720: the game's four-player board
// with a card open (everything still, the usual moment of play; everything drawn anew; a token
// walking), the same board in motion (the dice tumbling while a token hops from square to
// square, with the turn marked and a card entering), and a busier made-up board (a winding path of
// 60 squares, four tokens, the dice, an open card with a long text, the players' labels and
// buttons) drawn in full. The still and the moving frames of the four-player board are measured
// in the portrait layout too, at 720 x 1280. Texts and shapes are made before the measured
// frames, as they are once in play. The BM_Window benchmarks draw the four-player board's
// frames in a real window instead, on the renderer the game takes there, drawing and presenting
// only what changed as the game's window does, present included: run them with a display
// (xvfb-run); without one they report an error.

#include <benchmark/benchmark.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "app/game.h"
#include "looks/board_looks.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "platform/sdl/port.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/renderer_choice.h"
#include "platform/sdl/sdl_handles.h"
#include "support/counting_allocator.h"
#include "support/game_options.h"

namespace {

using nlohmann::json;

json object(const std::string& name, float x, float y, float w, float h) {
  return {{"name", name}, {"pos", {x, y}}, {"size", {w, h}}};
}

json label(const std::string& text, float size, const std::string& colour, bool bold = false) {
  return {{"text", text}, {"size", size}, {"color", colour}, {"bold", bold}};
}

std::string busy_board() {
  const char* kinds[] = {"question", "dare", "luck", "song", "continue"};
  json squares = json::array();
  // A snake of six rows of ten squares.
  for (int i = 0; i < 60; ++i) {
    const int row = i / 10, col = row % 2 == 0 ? i % 10 : 9 - i % 10;
    json sq = object("wp" + std::to_string(i), 110 + col * 78.0f, 80 + row * 92.0f, 64, 64);
    const std::string kind = i == 0 ? "start" : i == 59 ? "finish" : kinds[i % 5];
    sq["look"] = {{"shape", "round"}, {"role", "square"}, {"kind", kind}, {"radius", 14}};
    squares.push_back(sq);
  }
  json objects = json::array();
  objects.push_back({{"name", "Path1"}, {"children", squares}});
  const char* colours[] = {"#e53950", "#3a7bff", "#2bbd6e", "#ffb020"};
  for (int p = 0; p < 4; ++p) {
    json token = object("Player" + std::to_string(p + 1), 110 + p * 20.0f, 80 + p * 8.0f, 40, 40);
    token["look"] = {{"shape", "circle"}, {"role", "token"}, {"fill", colours[p]}};
    objects.push_back(token);
    json points =
        object("Player" + std::to_string(p + 1) + "MoveText", 1080, 90 + p * 56.0f, 320, 48);
    points["label"] = label("Player " + std::to_string(p + 1) + ": 12 points", 26, "#ffffff", true);
    objects.push_back(points);
  }
  json dice = object("dice", 1080, 360, 110, 110);
  dice["image"] = "DiceSides/4.png";
  dice["touchable"] = true;
  dice["look"] = {{"role", "dice"}};
  objects.push_back(dice);
  for (int b = 0; b < 3; ++b) {
    json button = object("button" + std::to_string(b), 1080, 480 + b * 80.0f, 280, 64);
    button["look"] = {{"shape", "round"}, {"role", "button"}, {"fill", "#ff8a00"}, {"radius", 18}};
    button["button"] = json::object();
    button["label"] = label(b == 0   ? "Done it! +2"
                            : b == 1 ? "Skip"
                                     : "Main menu",
                            28, "#ffffff", true);
    objects.push_back(button);
  }
  json card = object("cezaP", 500, 360, 640, 320);
  card["look"] = {{"shape", "round"}, {"role", "card"}, {"fill", "#fff6e0"}, {"radius", 26}};
  card["label"] = label(
      "Call the third person in your contacts and sing them the chorus of a love song, then let "
      "the group choose who gets the next dare. If you refuse, you lose two points.",
      34, "#2a1f4a", true);
  objects.push_back(card);
  json banner = object("winner", 500, 660, 420, 70);
  banner["look"] = {{"shape", "round"}, {"role", "banner"}, {"fill", "#ffc83d"}, {"radius", 14}};
  banner["label"] = label("Player 2 wins!", 32, "#ffffff", true);
  objects.push_back(banner);
  return json{
      {"name", "busy"}, {"size", {1280, 720}}, {"background", "#1b1430"}, {"objects", objects}}
      .dump();
}

struct SoftwareTarget {
  SoftwareTarget(int w = 1280, int h = 720)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(SDL_CreateSoftwareRenderer(surface.get())) {}
  dicedare::SurfacePtr surface;
  dicedare::RendererPtr renderer;
};

// A real window of the display (run under Xvfb), on the renderer the game takes there: frames
// draw and present only what changed, as the game's window does.
struct WindowTarget {
  WindowTarget(int w, int h) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window.reset(SDL_CreateWindow("render_bench", 0, 0, w, h, SDL_WINDOW_ALLOW_HIGHDPI));
    std::string why;
    if (window)
      renderer.reset(
          dicedare::make_window_renderer(window.get(), dicedare::RendererChoice::automatic, why));
  }
  ~WindowTarget() {
    renderer.reset();
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  dicedare::WindowPtr window;
  dicedare::RendererPtr renderer;
};

enum class Motion { Still, StillRedrawn, TokenWalking, Animated };

// A board of the game (scene 1, 2 or 3) with its help panel closed and a card open; the players
// look at the card (nothing moves; drawn as on an exposed window), or every object is drawn
// anew, or a token walks in front of the card, or the dice tumbles and a token hops while the
// card enters now and then. The frames are drawn as the window draws them (only when they
// changed), and their heap blocks counted.
void render_board(benchmark::State& state, int number, Motion motion,
                  dicedare::Layout layout = dicedare::Layout::Landscape, bool in_window = false) {
  using namespace dicedare;
  GameOptions options = testing::in_memory_game(number, 3);
  options.layout = layout;
  Game game(options, [](const std::string&) {});
  if (!game.start()) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  Runtime& rt = game.runtime();
  Scene& scene = *rt.scene();
  if (SceneObject* help = scene.get(scene.find_any("tutorıal"))) help->own_shown = false;
  // Each board's control script and the operation that draws a card on it.
  const std::pair<const char*, const char*> boards[] = {{"sıngle2", "randomMethReng"},
                                                        {"sıngle4gc", "randomMethReng"},
                                                        {"GameControl", "randomMethR"}};
  const auto [address, op] = boards[number - 1];
  Script* board = scene.find_script(address);
  const ScriptClass* type = board ? scene.class_of(board) : nullptr;
  auto draw = type ? type->operations.find(op) : decltype(type->operations.end()){};
  SceneObject* token = scene.get(scene.find_any("Player1"));
  if (!type || draw == type->operations.end() || !token) {
    state.SkipWithError("the board lacks its card draw or its tokens");
    return;
  }
  draw->second(*board);
  for (int i = 0; i < 30; ++i) rt.frame(1.0f / 60);
  SceneObject* dice = scene.get(scene.find_any("Dice"));
  SceneObject* card = scene.get(scene.find_any("cezaP"));
  if (motion == Motion::Animated && dice && card) {
    // A roll while the other pair still walks: the dice shown and tumbling, no card yet.
    dice->own_shown = true;
    card->own_shown = false;
  }
  // The window's size for the layout: 1280 x 720, or a tall window of the same area.
  SoftwareTarget target = layout == Layout::Portrait ? SoftwareTarget(720, 1280) : SoftwareTarget();
  std::unique_ptr<WindowTarget> window;
  SDL_Renderer* renderer = target.renderer.get();
  if (in_window) {
    window = std::make_unique<WindowTarget>(1280, 720);
    if (!window->renderer) {
      state.SkipWithError("no window: run it with a display (xvfb-run)");
      return;
    }
    renderer = window->renderer.get();
  }
  SceneRenderer scene_renderer(renderer, DICEDARE_ASSETS_DIR, board_painters());
  scene_renderer.keep_still_layer(motion != Motion::StillRedrawn);
  const bool changes_only = in_window && presents_changes_only(renderer);
  scene_renderer.redraw_changes_only(changes_only);
  const float home_x = token->position.x;
  int step = 0;
  FrameView animated = frame_view(rt, game.ads());
  auto frame = [&] {
    if (motion == Motion::TokenWalking)
      token->position.x = home_x + static_cast<float>(step++ % 120);
    if (motion == Motion::Animated) {
      // Game time runs on; the dice starts a new tumble as the last one ends, the token hops
      // along a row of squares, and every 90 frames the card enters anew.
      animated.time += 1.0 / 60;
      const int at = step++;
      if (at % 63 == 0 && dice) dice->look.pose.since = animated.time;
      const float along = static_cast<float>(at % 120) / 30.0f;
      token->position.x = home_x + 90 * along;
      token->look.pose.level = std::abs(std::sin(along * 3.14159265f));
      if (card) card->own_shown = at % 90 < 30;
    }
    // The still board is drawn as on an exposed window: the still layer copied, the rest drawn.
    if (motion == Motion::Still) scene_renderer.invalidate();
    const FrameView view = motion == Motion::Animated ? animated : frame_view(rt, game.ads());
    if (scene_renderer.changed(view) || motion == Motion::StillRedrawn) scene_renderer.draw(view);
    const auto& areas = scene_renderer.drawn_areas();
    if (!changes_only || !present_changes(renderer, scene_renderer.drew_whole(),
                                          std::span<const SDL_Rect>(areas.begin(), areas.end())))
      SDL_RenderPresent(renderer);
  };
  // Settled: texts and shapes made (the token's whole walk once), the still objects in their
  // layer.
  for (std::uint64_t i = 0; i <= SceneRenderer::settle_frames + 120; ++i) frame();
  const std::uint64_t before = testing::heap_allocations.load();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(testing::heap_allocations.load() - before) / static_cast<double>(frames);
  state.counters["layered_objects"] = static_cast<double>(scene_renderer.layered_objects());
}

void BM_RenderFourPlayerBoard_CardOpen(benchmark::State& state) {
  render_board(state, 2, Motion::Still);
}
void BM_RenderFourPlayerBoard_CardOpenEverythingRedrawn(benchmark::State& state) {
  render_board(state, 2, Motion::StillRedrawn);
}
void BM_RenderFourPlayerBoard_TokenWalking(benchmark::State& state) {
  render_board(state, 2, Motion::TokenWalking);
}
void BM_RenderTwoPlayerBoard_CardOpenEverythingRedrawn(benchmark::State& state) {
  render_board(state, 1, Motion::StillRedrawn);
}
void BM_RenderTwoPlayerBoard_TokenWalking(benchmark::State& state) {
  render_board(state, 1, Motion::TokenWalking);
}
void BM_RenderBasicBoard_CardOpenEverythingRedrawn(benchmark::State& state) {
  render_board(state, 3, Motion::StillRedrawn);
}
void BM_RenderBasicBoard_TokenWalking(benchmark::State& state) {
  render_board(state, 3, Motion::TokenWalking);
}
void BM_RenderFourPlayerBoard_DiceTumblingTokenHopping(benchmark::State& state) {
  render_board(state, 2, Motion::Animated);
}
void BM_RenderFourPlayerBoard_CardOpen_Portrait(benchmark::State& state) {
  render_board(state, 2, Motion::Still, dicedare::Layout::Portrait);
}
void BM_RenderFourPlayerBoard_DiceTumblingTokenHopping_Portrait(benchmark::State& state) {
  render_board(state, 2, Motion::Animated, dicedare::Layout::Portrait);
}
// The same frames in a real window, present included.
void BM_WindowFourPlayerBoard_CardOpen(benchmark::State& state) {
  render_board(state, 2, Motion::Still, dicedare::Layout::Landscape, true);
}
void BM_WindowFourPlayerBoard_TokenWalking(benchmark::State& state) {
  render_board(state, 2, Motion::TokenWalking, dicedare::Layout::Landscape, true);
}
void BM_WindowFourPlayerBoard_DiceTumblingTokenHopping(benchmark::State& state) {
  render_board(state, 2, Motion::Animated, dicedare::Layout::Landscape, true);
}
BENCHMARK(BM_RenderFourPlayerBoard_CardOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFourPlayerBoard_CardOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFourPlayerBoard_TokenWalking)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFourPlayerBoard_DiceTumblingTokenHopping)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFourPlayerBoard_CardOpen_Portrait)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFourPlayerBoard_DiceTumblingTokenHopping_Portrait)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFourPlayerBoard_DiceTumblingTokenHopping)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFourPlayerBoard_CardOpenEverythingRedrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFourPlayerBoard_TokenWalking)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderTwoPlayerBoard_CardOpenEverythingRedrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderTwoPlayerBoard_TokenWalking)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderBasicBoard_CardOpenEverythingRedrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderBasicBoard_TokenWalking)->Unit(benchmark::kMillisecond);

void BM_RenderBusyBoard_EverythingRedrawn(benchmark::State& state) {
  using namespace dicedare;
  ScriptRegistry registry;
  Services services;
  services.assets_dir = DICEDARE_ASSETS_DIR;
  Runtime runtime(services, registry);
  BuildResult built = SceneBuilder::build(runtime, 1, "busy", "busy.json", busy_board(), 1);
  if (!built.scene) {
    state.SkipWithError(built.errors.empty() ? "no scene" : built.errors.front().c_str());
    return;
  }
  SoftwareTarget target;
  SceneRenderer scene_renderer(target.renderer.get(), DICEDARE_ASSETS_DIR, board_painters());
  FrameView frame;
  frame.scene = built.scene.get();
  frame.sprites = &runtime.sprites();
  scene_renderer.keep_still_layer(false);  // every object drawn, every frame
  scene_renderer.draw(frame);  // texts and shapes are made once, before the measured frames
  for (auto _ : state) {
    frame.time += 1.0 / 60;
    scene_renderer.draw(frame);
    SDL_RenderPresent(target.renderer.get());
  }
}
BENCHMARK(BM_RenderBusyBoard_EverythingRedrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
