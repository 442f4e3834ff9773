// How long one frame of a busy board takes on the software renderer at 1280 x 720: a winding
// path of 60 squares, four tokens, the dice, an open card with a long text, the players' labels
// and buttons. The first frame rasterises the texts; the measured frames are the steady state
// of play, in which only what changes is drawn anew.

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <iostream>
#include <string>

#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/sdl_handles.h"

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
    json points = object("Player" + std::to_string(p + 1) + "MoveText", 1080, 90 + p * 56.0f, 320, 48);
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
    button["label"] = label(b == 0 ? "Done it! +2" : b == 1 ? "Skip" : "Main menu", 28, "#ffffff", true);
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
  return json{{"name", "busy"}, {"size", {1280, 720}}, {"background", "#1b1430"},
              {"objects", objects}}
      .dump();
}

void BM_RenderBusyBoard(benchmark::State& state) {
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
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888));
  RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
  SceneRenderer scene_renderer(renderer.get(), DICEDARE_ASSETS_DIR);
  FrameView frame;
  frame.scene = built.scene.get();
  frame.sprites = &runtime.sprites();
  scene_renderer.draw(frame);  // texts and shapes are made once, before the measured frames
  for (auto _ : state) {
    frame.time += 1.0 / 60;
    scene_renderer.draw(frame);
    SDL_RenderPresent(renderer.get());
  }
}
BENCHMARK(BM_RenderBusyBoard)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
