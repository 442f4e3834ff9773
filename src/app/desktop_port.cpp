// The desktop program's side of app/port.h.

#include <cstdlib>
#include <iostream>

#include "app/nats_rooms.h"
#include "app/port.h"
#include "app/scene_check.h"
#include "locale/language.h"
#include "looks/board_looks.h"
#include "looks/qr_look.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/png_io.h"

namespace dicedare {

// message_locale() is handed a way to look up names rather than reading the environment itself;
// here the lookup is the process environment through getenv().
void choose_port_options(GameOptions& options) {
  // The store's folder and medium are the defaults; ads keep the wall clock in a played window.
  options.system_languages = message_locale([](const char* name) { return std::getenv(name); });
}

// Nothing is refused on the desktop, so main() goes on with both --check-scenes and --screenshot.
std::optional<std::string> refused_here(bool, bool) {
  return std::nullopt;
}

// A picture counts as good when read_png() can decode it; the decoded image is dropped at once.
int check_scene_files(const std::string& assets_dir) {
  return check_scenes(
      assets_dir, std::cout, std::cerr,
      [](const std::string& path, std::string& error) { return read_png(path, error) != nullptr; });
}

void drive_from_host(Game&) {}

std::unique_ptr<RoomControl> make_rooms(const RoomOptions& options,
                                        std::function<void(const std::string&)> log,
                                        std::string& refused) {
  RoomSettings settings{options.server, options.phones, options.join_page};
  if (settings.phones.empty()) {
    if (options.server.rfind("ws://", 0) != 0 && options.server.rfind("wss://", 0) != 0) {
      refused = "--rooms-server " + options.server +
                " needs --rooms-phones URL: the server's WebSocket address (ws:// or wss://) "
                "phones reach";
      return nullptr;
    }
    settings.phones = options.server;
  }
  return std::make_unique<NatsRooms>(std::move(settings), std::move(log));
}

const PainterRegistry& game_painters() {
  // Filled on the first call and shared by the window and the screenshot.
  static const PainterRegistry painters = [] {
    PainterRegistry r;
    add_board_painters(r);
    add_qr_painter(r);
    return r;
  }();
  return painters;
}

bool write_screenshot(Game& game, const PainterRegistry& painters, const std::string& png_path,
                      int width, int height) {
  return render_screenshot(game, painters, png_path, width, height);
}

}  // namespace dicedare
