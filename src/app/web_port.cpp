// The page's side of app/port.h.

#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <vector>

#include "app/port.h"
#include "app/room_control.h"
#include "locale/language.h"
#include "looks/board_looks.h"
#include "platform/web/browser_store.h"
#include "platform/web/page_driver.h"

namespace dicedare {

void choose_port_options(GameOptions& options) {
  // The store folder is the one the page keeps in IndexedDB.
  if (options.data_dir.empty()) options.data_dir = "/store";
  options.store_opener = [](const std::string& dir, const StoreWarn& warn, std::string& refused) {
    // The page's notices speak the language the player chose, else the browser's.
    return open_browser_store(dir, warn, refused, [](const StoreValues& stored) {
      return system_texts_of(preferred_language(stored, browser_languages()));
    });
  };
  options.system_languages = browser_languages();
  options.real_time_ads = false;  // no threads in the page: loads are counted on the main loop
  options.scene_loaded = [](Scene& scene) {
    // A browser tab is closed by the browser: the menu offers no Quit.
    if (SceneObject* quit = scene.get(scene.find_any("QuitButton"))) quit->own_shown = false;
    tell_page_scene(scene.number());
  };
}

std::optional<std::string> refused_here(bool check_scenes, bool screenshot) {
  // The page's address never asks for these (web/main.js): checking the scene files and
  // writing a screenshot belong to the desktop program, and the page is linked without them.
  if (check_scenes || screenshot) return "--check-scenes and --screenshot are not in the browser";
  return std::nullopt;
}

int check_scene_files(const std::string&) {
  return 2;  // refused_here() said so first
}

namespace {
Game* page_game = nullptr;  // the game the page's calls reach
}  // namespace

void drive_from_host(Game& game) {
  page_game = &game;
  drive_from_page([&game](const char* text) {
    std::vector<Command> page_commands;
    if (auto problem = parse_script(text, page_commands)) {
      std::cout << printable(*problem) << std::endl;
      return 2;
    }
    return run_script(game, page_commands, std::cout);
  });
}

std::unique_ptr<RoomControl> make_rooms(const RoomOptions&, std::function<void(const std::string&)>,
                                        std::string& refused) {
  refused = "rooms are played from the desktop game for now";
  return nullptr;
}

const PainterRegistry& game_painters() {
  return board_painters();
}

bool write_screenshot(Game&, const PainterRegistry&, const std::string&, int, int) {
  return false;  // refused_here() said so first
}

}  // namespace dicedare

// Whether a control that a tap would reach lies in the rectangle from (x0, y0) to (x1, y1), in
// CSS pixels of a canvas `width` x `height` that shows the scene letterboxed: the page keeps
// its full-screen button off the controls. 1 when one does, 0 when none, -1 with no game yet.
extern "C" EMSCRIPTEN_KEEPALIVE int dicedare_controls_in(float x0, float y0, float x1, float y1,
                                                         float width, float height) {
  using namespace dicedare;
  const Scene* s = page_game ? page_game->runtime().scene() : nullptr;
  if (!s || width <= 0 || height <= 0 || s->width() <= 0 || s->height() <= 0) return -1;
  const float scale = std::min(width / s->width(), height / s->height());
  const float ox = (width - s->width() * scale) / 2, oy = (height - s->height() * scale) / 2;
  const float ux0 = (x0 - ox) / scale, uy0 = (y0 - oy) / scale;
  const float ux1 = (x1 - ox) / scale, uy1 = (y1 - oy) / scale;
  const auto& objects = s->objects();
  for (std::uint32_t i = 0; i < objects.size(); ++i) {
    const SceneObject& o = objects[i];
    if (!(o.button || o.input || o.touchable) || !s->visible(i)) continue;
    const float hw = o.width / 2, hh = o.height / 2;
    if (o.position.x + hw <= ux0 || o.position.x - hw >= ux1 || o.position.y + hh <= uy0 ||
        o.position.y - hh >= uy1)
      continue;
    // Only what a tap reaches: a control under a modal panel's backdrop is out of play.
    if (s->hit_test(o.position.x, o.position.y) == s->ref(i)) return 1;
  }
  return 0;
}

// The page's prefers-reduced-motion changed: pieces make less of their motion (1) or all (0).
extern "C" EMSCRIPTEN_KEEPALIVE void dicedare_reduced_motion(int on) {
  if (dicedare::page_game) dicedare::page_game->set_reduced_motion(on != 0);
}
