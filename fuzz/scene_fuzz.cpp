// Arbitrary bytes as a scene file: the loader reports problems and never crashes.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/game.h"
#include "platform/scene_loader.h"
#include "platform/store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dicedare;
  static MemoryStore store;
  static Runtime* rt = [] {
    Services s;
    s.store = &store;
    s.assets_dir = DICEDARE_ASSETS_DIR;
    return new Runtime(s, game_scripts());
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  BuildResult r = SceneBuilder::build(*rt, 1, "fuzz", "fuzz.json", text, 1);
  (void)r;
  return 0;
}
