// The page's side of app/port.h.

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

void drive_from_host(Game& game) {
  serve_page({[&game] { return static_cast<const Scene*>(game.runtime().scene()); },
              [&game](bool on) { game.set_reduced_motion(on); }});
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
