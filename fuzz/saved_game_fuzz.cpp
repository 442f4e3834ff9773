// Arbitrary bytes as the text of a saved game, with a check sum that matches them: the menu
// offers it or leaves it out, Go on restores it or starts a new board, never a crash, and what
// a board went on with is a board the game can play (its tokens on their paths).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "app/game.h"
#include "board/path_follower.h"
#include "board/saved_game.h"
#include "platform/store.h"
#include "platform/stored_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dicedare;
  static std::unique_ptr<Game> game = [] {
    GameOptions o;
    o.assets_dir = DICEDARE_ASSETS_DIR;
    o.data_dir = ":memory:";
    o.seed = 1;
    o.ads = false;
    auto g = std::make_unique<Game>(o, [](const std::string&) {});
    if (!g->start()) __builtin_trap();
    return g;
  }();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::uint32_t h = 2166136261u;  // the store's check sum, FNV-1a
  for (unsigned char c : bytes) h = (h ^ c) * 16777619u;
  Store& store = game->store();
  store_text(store, saved_game_key, bytes);
  store.set(saved_game_check_key, static_cast<std::int32_t>(h));
  std::string problem;
  const int board = saved_game_scene(store, problem);
  if (board != 0 && board != 1 && board != 2) __builtin_trap();
  Runtime& rt = game->runtime();
  rt.shared<GoOnRequest>().scene = board == 0 ? 1 : board;
  rt.request_load(board == 0 ? 1 : board);
  rt.frame(1.0f / 60);
  rt.frame(1.0f / 60);
  const Scene& scene = *rt.scene();
  for (const char* token : {"Player1", "Player2", "Player3", "Player4"}) {
    const PathFollower* f = PathFollower::of(rt, scene.find_any(token));
    if (f && (f->waypoint_index < 0 || f->waypoint_index > f->waypoint_count())) __builtin_trap();
  }
  return 0;
}
