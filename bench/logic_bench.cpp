// One logic frame of the busiest board (the four-player board with a card open and the dice
// rolling), headless, with a counting allocator to show that a steady frame allocates nothing;
// and a whole two-player game with rigged rolls and long frames.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/game.h"
#include "board/path_follower.h"
#include "board/roll_rig.h"
#include "platform/scene.h"
#include "support/counting_allocator.h"
#include "support/game_options.h"

namespace dicedare {
namespace {

std::unique_ptr<Game> make_game(int scene) {
  auto g = std::make_unique<Game>(testing::in_memory_game(scene, 3), [](const std::string&) {});
  if (!g->start()) std::abort();
  return g;
}

void call(Game& g, const char* address, const char* op) {
  Script* s = g.runtime().scene()->find_script(address);
  g.runtime().scene()->class_of(s)->operations.at(op)(*s);
}

void BM_LogicFrameFourPlayerBoard(benchmark::State& state) {
  auto g = make_game(2);
  Runtime& rt = g->runtime();
  call(*g, "sıngle4gc", "randomMethReng");               // a card open
  for (int i = 0; i < 120; ++i) rt.frame(1.0f / 60.0f);  // warm: labels written once
  const std::uint64_t before = testing::heap_allocations.load();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    rt.frame(1.0f / 60.0f);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(testing::heap_allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_LogicFrameFourPlayerBoard)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_LogicFrameMenu(benchmark::State& state) {
  auto g = make_game(0);
  Runtime& rt = g->runtime();
  for (int i = 0; i < 120; ++i) rt.frame(1.0f / 60.0f);
  const std::uint64_t before = testing::heap_allocations.load();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    rt.frame(0.0f);  // no countdown progress: the menu never reloads here
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(testing::heap_allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_LogicFrameMenu)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A full two-player game to a winner: every roll a six, frames of 0.25 s.
void BM_WholeTwoPlayerGame(benchmark::State& state) {
  for (auto _ : state) {
    auto g = make_game(1);
    Runtime& rt = g->runtime();
    Scene* scene = rt.scene();
    SceneObject& dice = scene->objects()[scene->find_any("Dice").index];
    int turns = 0;
    while (scene->find_visible("p1tx").empty() && scene->find_visible("p2tx").empty() &&
           turns < 100) {
      roll_rig(rt).push(6);
      for (Script* s : dice.scripts) s->on_touch();
      for (int i = 0; i < 120 && (scene->find_visible("cbutton").empty()); ++i) rt.frame(0.25f);
      call(*g, "sıngle2", "butıs");
      rt.frame(0.25f);
      ++turns;
    }
    benchmark::DoNotOptimize(turns);
  }
}
BENCHMARK(BM_WholeTwoPlayerGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dicedare

BENCHMARK_MAIN();
