#pragma once
// What the program does differently as a desktop program and as a page: one file per port
// implements it (app/desktop_port.cpp, app/web_port.cpp), and the build links the one it makes.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/automation.h"
#include "app/game.h"

namespace dicedare {

class PainterRegistry;
class RoomControl;

// Where the rooms of phones are played, from the command line; rooms are off while `server` is
// empty.
struct RoomOptions {
  std::string server;     // the host's NATS URL (several, comma-separated: a cluster)
  std::string phones;     // the server's WebSocket URL phones use; empty: `server` if a ws(s) URL
  std::string join_page;  // the join page's address
};

// Sets what the port decides of the options: where the store is kept and how it is opened, and
// whether ads load in real time in a played window.
void choose_port_options(GameOptions& options);
// Why the port cannot do what the command line asks for (--check-scenes, --screenshot), to tell
// the player; nothing when it can.
std::optional<std::string> refused_here(bool check_scenes, bool screenshot);
// Checks every scene file in `assets_dir` and gives the exit code.
int check_scene_files(const std::string& assets_dir);
// Lets the host drive the running game with scripts (the page's dicedare_script); nothing on
// the desktop, where a script comes with the command line.
void drive_from_host(Game& game);
// The rooms of phones the port plays with these options; null with `refused` set when it cannot.
std::unique_ptr<RoomControl> make_rooms(const RoomOptions& options,
                                        std::function<void(const std::string&)> log,
                                        std::string& refused);
// The painters of the game's own pieces in this port's window: the board's, and on the desktop
// the code phones scan to join a room.
const PainterRegistry& game_painters();
// Writes the current frame to a PNG file, of the scene's size or of `width` x `height` pixels;
// false with a message on stderr when it cannot.
bool write_screenshot(Game& game, const PainterRegistry& painters, const std::string& png_path,
                      int width, int height);

}  // namespace dicedare
