#pragma once
// The options of a game for tests and benchmarks: the project's own assets, nothing stored on
// disk, no ads, rolls from a fixed seed.

#include <cstdint>

#include "app/game.h"

namespace dicedare::testing {

inline GameOptions in_memory_game(int scene, std::uint64_t seed) {
  GameOptions o;
  o.assets_dir = DICEDARE_ASSETS_DIR;
  o.data_dir = ":memory:";
  o.seed = seed;
  o.start_scene = scene;
  o.ads = false;
  return o;
}

}  // namespace dicedare::testing
