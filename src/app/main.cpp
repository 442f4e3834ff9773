// dicedare: the truth-or-dare board game. See --help.

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/automation.h"
#include "app/game.h"
#include "app/port.h"
#include "app/room_control.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/sdl/backend.h"
#include "platform/video.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports AddressSanitizer through __has_feature and GCC through __SANITIZE_ADDRESS__, so
// both are asked. The #if is nested because a preprocessor without __has_feature could not parse
// it on the same line as the defined() test.
#define DICEDARE_HAS_ASAN 1
#endif
#endif
#ifndef DICEDARE_HAS_ASAN
#define DICEDARE_HAS_ASAN 0
#endif
#if defined(__SANITIZE_ADDRESS__) || DICEDARE_HAS_ASAN
#include <sanitizer/lsan_interface.h>
#endif

#ifndef DICEDARE_VERSION
// The build may define the version and, below, the installed data folder; these values serve a
// compile that does not.
#define DICEDARE_VERSION "dev"
#endif
#ifndef DICEDARE_INSTALL_DATADIR
#define DICEDARE_INSTALL_DATADIR "/usr/local/share/dicedare"
#endif

namespace {

// Written by hand: an option added to parse_command_line() has to be described here too.
const char* usage = R"(Usage: dicedare [OPTIONS]

Dice & Dare, a truth-or-dare board game for two to four players on one screen.

Options:
  --scene N|NAME     start in scene N (0 menu, 1 board2, 2 board4, 3 basic) or by name
  --data-dir DIR     keep the stored values in DIR (default: $XDG_DATA_HOME/dicedare,
                     else ~/.local/share/dicedare); ":memory:" keeps nothing
  --assets DIR       the assets folder (default: found beside the program or installed)
  --fullscreen       start in fullscreen (F11 toggles it)
  --window-size WxH  the window's first size, e.g. 500x900; a window taller than wide shows
                     the portrait layout (headless and --screenshot: the layout to use)
  --phone            headless and --screenshot: arrange the scenes as on a phone whose screen
                     is --window-size in CSS pixels (the page does so on a phone by itself)
  --reduced-motion   the dice turns less and the tokens hop lower (the page follows the
                     browser's prefers-reduced-motion)
  --ads on|off       the local ad service; "off": no ad ever loads (default: on)
  --seed N           seed of the dice (default: from the clock)
  --headless         run without a window (needs --script)
  --script FILE      run an automation script (see docs/automation.md); "-" reads stdin
  --screenshot FILE  render one frame to a PNG file without a display (after --script, if any)
  --screenshot-size WxH
                     the PNG's size in pixels, the scene letterboxed in it as in a window
                     with that many pixels (default: the scene's own size)
  --quit-after S     close the window by itself after S seconds
  --renderer R       software or gpu (default: software where the only OpenGL is a software
                     one, a GPU renderer where there is a GPU; SDL_RENDER_DRIVER also chooses)
  --rooms-server URL play with phones through the NATS server at URL (several URLs,
                     comma-separated: a cluster); rooms are off without it (see docs/rooms.md)
  --rooms-phones URL the same server's WebSocket address as phones reach it (ws:// or wss://)
  --rooms-join URL   the join page's address phones open (with --rooms-server)
  --check-scenes     validate every scene file and exit (non-zero on any problem)
  --help             show this help
  --version          show the version
)";

// Exit code 2 means the command line or the script could not be used; a game that fails to start
// or an expectation that fails gives 1. The message may quote an argument, hence printable().
int bad_usage(const std::string& message) {
  std::cerr << "dicedare: " << dicedare::printable(message) << "\nTry 'dicedare --help'.\n";
  return 2;
}

// On Linux this link names the running program whatever the current folder is. When it cannot be
// read, the current folder stands in.
std::string program_dir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

// A non-empty DICEDARE_ASSETS is returned without a look at the folder. Otherwise the first
// candidate with scenes wins: a program in /opt/bin tries /opt/bin/assets, then
// /opt/bin/../share/dicedare, then the built-in folder. When none has scenes the first is
// returned, and main() names it in its error.
std::string find_assets() {
  if (const char* env = std::getenv("DICEDARE_ASSETS"); env && *env) return env;
  const std::string dir = program_dir();
  for (const std::string& candidate :
       {dir + "/assets", dir + "/../share/dicedare", std::string(DICEDARE_INSTALL_DATADIR)}) {
    if (std::filesystem::is_regular_file(candidate + "/scenes/menu.json") ||
        std::filesystem::is_directory(candidate + "/scenes"))
      return candidate;
  }
  return dir + "/assets";
}

// An empty stdin is no failure: it gives an empty text, as an empty script file would.
bool read_all(const std::string& path, std::string& out) {
  if (path == "-") {
    std::ostringstream s;
    s << std::cin.rdbuf();
    out = s.str();
    return !std::cin.bad();
  }
  return dicedare::read_whole_file(path, out);
}

// The window has closed and the store is flushed: nothing the players care about is left. The
// sound may still be loading its library or decoding a clip on its threads, and closing its
// device waits for the device's own thread; none of it is waited for, the system lets it go.
[[noreturn]] void end_at_once(int rc) {
  // _Exit() neither runs destructors nor flushes buffers, so whatever was printed has to be
  // written out first.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__) || DICEDARE_HAS_ASAN
  // LeakSanitizer normally checks when the program exits, and _Exit() skips that, so the check is
  // asked for here.
  __lsan_do_leak_check();
#endif
  std::_Exit(rc);
}

}  // namespace

namespace dicedare {
namespace {

// What the command line asks for.
struct CommandLine {
  GameOptions options;
  WindowOptions window;
  RoomOptions rooms;
  bool headless = false, check = false;
  bool phone = false;  // headless and --screenshot: arranged as on a phone of the window's size
  std::string script_path, screenshot, assets;
  int screenshot_w = 0, screenshot_h = 0;  // 0: the scene's own size
};

// "WIDTHxHEIGHT" in pixels, each from 1 to 16384.
bool parse_window_size(const std::string& v, int& w, int& h) {
  const auto x = v.find('x');
  const char* end = v.data() + v.size();
  // Each number must end exactly where its part of the text ends: "500x900" passes, "500x900px"
  // does not. The error codes are not looked at: an empty or overflowing number leaves its
  // variable as it was, so one that starts at 0 fails the test for at least 1.
  return x != std::string::npos && std::from_chars(v.data(), v.data() + x, w).ptr == v.data() + x &&
         std::from_chars(v.data() + x + 1, end, h).ptr == end && w >= 1 && h >= 1 && w <= 16384 &&
         h <= 16384;
}

// Reads the options into `line`. Gives the exit code when the program ends here (help, the
// version, a bad option); nothing when it goes on.
std::optional<int> parse_command_line(const std::vector<std::string>& args, CommandLine& line) {
  GameOptions& options = line.options;
  WindowOptions& window = line.window;
  // Options take effect in order, and the first bad one ends the program. --help and --version
  // also end it on the spot, so whatever follows them is not checked.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the option's value, whatever it looks like, and moves `i` past it
    // so that the loop does not read it as an option. False when the command line ends here.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      std::cout << usage;
      return 0;
    } else if (a == "--version") {
      std::cout << "dicedare " << DICEDARE_VERSION << "\n";
      return 0;
    } else if (a == "--headless") {
      line.headless = true;
    } else if (a == "--check-scenes") {
      line.check = true;
    } else if (a == "--fullscreen") {
      window.fullscreen = true;
    } else if (a == "--window-size") {
      if (!value(v)) return bad_usage("--window-size needs WIDTHxHEIGHT");
      int w = 0, h = 0;
      if (!parse_window_size(v, w, h))
        return bad_usage("--window-size needs WIDTHxHEIGHT in pixels, like 500x900, not \"" + v +
                         "\"");
      window.width = w;
      window.height = h;
    } else if (a == "--phone") {
      line.phone = true;
    } else if (a == "--reduced-motion") {
      options.reduced_motion = true;
    } else if (a == "--scene") {
      if (!value(v)) return bad_usage("--scene needs a scene number or name");
      auto n = parse_scene(v);
      if (!n)
        return bad_usage("--scene: no scene \"" + v + "\" (0-3, menu, board2, board4, basic)");
      options.start_scene = *n;
    } else if (a == "--data-dir") {
      // An empty folder is refused because an empty data_dir means the default folder to Game.
      if (!value(options.data_dir) || options.data_dir.empty())
        return bad_usage("--data-dir needs a folder");
    } else if (a == "--assets") {
      if (!value(line.assets) || line.assets.empty()) return bad_usage("--assets needs a folder");
    } else if (a == "--ads") {
      if (!value(v) || (v != "on" && v != "off")) return bad_usage("--ads takes on or off");
      options.ads = v == "on";
    } else if (a == "--seed") {
      if (!value(v)) return bad_usage("--seed needs a number");
      // The whole text must be digits: "12a" stops early at the "a", and a minus sign is not
      // accepted for an unsigned number. A seed of 0 is valid and means the clock, as if the
      // option were not given.
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), options.seed);
      if (ec != std::errc() || p != v.data() + v.size())
        return bad_usage("--seed needs a whole number, not \"" + v + "\"");
    } else if (a == "--script") {
      if (!value(line.script_path)) return bad_usage("--script needs a file (or - for stdin)");
    } else if (a == "--screenshot") {
      if (!value(line.screenshot) || line.screenshot.empty())
        return bad_usage("--screenshot needs a file");
    } else if (a == "--screenshot-size") {
      if (!value(v) || !parse_window_size(v, line.screenshot_w, line.screenshot_h))
        return bad_usage("--screenshot-size needs WIDTHxHEIGHT in pixels, like 780x1688");
      // The picture's shape picks the layout, but a --window-size overrides it after the loop,
      // whichever of the two came first.
      options.layout = layout_for(line.screenshot_w, line.screenshot_h);
    } else if (a == "--quit-after") {
      if (!value(v)) return bad_usage("--quit-after needs seconds");
      char* end = nullptr;
      // strtod() also accepts "inf" and "nan" and stops quietly at trailing text, which is why the
      // end of the text, finiteness and the sign are all tested below. "2.5" passes; "2.5s", "inf"
      // and "0" are refused.
      window.quit_after_seconds = std::strtod(v.c_str(), &end);
      if (v.empty() || *end || !std::isfinite(window.quit_after_seconds) ||
          window.quit_after_seconds <= 0)
        return bad_usage("--quit-after needs a positive number of seconds, not \"" + v + "\"");
    } else if (a == "--rooms-server" || a == "--rooms-phones" || a == "--rooms-join") {
      // The three options differ only in the field they fill, so one branch serves them and the
      // message names the option given.
      std::string& out = a == "--rooms-server"   ? line.rooms.server
                         : a == "--rooms-phones" ? line.rooms.phones
                                                 : line.rooms.join_page;
      if (!value(out) || out.empty()) return bad_usage(a + " needs a URL");
    } else if (a == "--renderer") {
      if (!value(v) || (v != "software" && v != "gpu"))
        return bad_usage("--renderer takes software or gpu");
      window.renderer = v == "software" ? RendererChoice::software : RendererChoice::gpu;
    } else {
      return bad_usage("unknown option \"" + a + "\"");
    }
  }
  // Worked out after the loop so that --phone counts whether it stands before or after
  // --window-size.
  if (window.width > 0 && window.height > 0) {
    options.layout = layout_for(window.width, window.height, line.phone);
    options.aspect = aspect_of(window.width, window.height);
  }
  // These checks also wait for the end of the loop, so the order of the rooms options does not
  // matter. A server without --rooms-phones passes here; make_rooms() decides whether its URL will
  // do for phones as well.
  if (line.rooms.server.empty() && (!line.rooms.phones.empty() || !line.rooms.join_page.empty()))
    return bad_usage("--rooms-phones and --rooms-join go with --rooms-server");
  if (!line.rooms.server.empty() && line.rooms.join_page.empty())
    return bad_usage("--rooms-server needs --rooms-join URL: the join page's address");
  return std::nullopt;
}

// Reads and parses the script file into `commands`; the exit code when it cannot.
std::optional<int> read_script(const std::string& path, std::vector<Command>& commands) {
  // Caught separately so that the message names the real mistake instead of a file that cannot be
  // read.
  if (std::error_code ec; std::filesystem::is_directory(path, ec))
    return bad_usage("--script needs a file, and " + path + " is a folder");
  std::string text;
  if (!read_all(path, text)) {
    std::cerr << "dicedare: cannot read the script " << printable(path) << "\n";
    return 2;
  }
  // On a malformed line `commands` may be partly filled; main() returns on the exit code and does
  // not run them.
  if (auto problem = parse_script(text, commands)) {
    std::cerr << "dicedare: " << printable(path + ": " + *problem) << "\n";
    return 2;
  }
  return std::nullopt;
}

// Starts the game and plays it: in the window, by the script, or to the screenshot.
int run(CommandLine& line, const std::vector<Command>& commands) {
  GameOptions& options = line.options;
  WindowOptions& window = line.window;
  auto warn = [](const std::string& m) {
    std::cerr << "dicedare: warning: " << printable(m) << "\n";
  };
  // --screenshot rules out the window even without --headless. Such a run goes by game time and
  // opens no sound device.
  const bool windowed = !line.headless && line.screenshot.empty();
  options.real_time_tick = windowed;
  // A script gives the same ads on every run, in the window too.
  // An empty script is a script still: it runs, and says that it held nothing.
  const bool scripted = !line.script_path.empty();
  options.real_time_ads = windowed && !scripted;
  choose_port_options(options);
  // The audio, the video and the rooms are declared before the game and so outlive it on every
  // return. Game keeps plain pointers to them, and its destructor still closes the rooms.
  std::unique_ptr<Audio> audio;
  std::unique_ptr<VideoService> video = make_theora_video(options.assets_dir, windowed);
  // Stays null without a window, and Game then uses its RecordingAudio.
  if (windowed) audio = make_sdl_audio(options.assets_dir);
  std::unique_ptr<RoomControl> rooms;
  if (!line.rooms.server.empty()) {
    std::string refused;
    rooms = make_rooms(line.rooms, warn, refused);
    if (!rooms) return bad_usage(refused);
  }
  // The options are copied here, so they must be complete by now. The game is on the heap so that
  // the windowed path can destroy it by hand before end_at_once(), which would skip its
  // destructor.
  auto game_owner = std::make_unique<Game>(options, warn, audio.get(), video.get());
  Game& game = *game_owner;
  // Comes before start(), so the first run has its rooms hooked up before its scene loads.
  game.set_rooms(rooms.get());
  if (!game.start()) {
    std::cerr << "dicedare: " << printable(game.error()) << "\n";
    // The dialog is for a store that could not be opened; a scene that fails to load is reported
    // on the terminal alone.
    if (windowed && game.folder_in_use()) show_start_refused(game.folder_in_use_message());
    return 1;
  }
  drive_from_host(game);
  if (windowed) {
    // The window calls the script back with its own frame step. The lambda may hold `game` and
    // `commands` by reference because both outlive run_window().
    if (scripted)
      window.script = [&](std::function<void(float)> step) {
        return run_script(game, commands, std::cout, std::move(step));
      };
    const int rc = run_window(game, game_painters(), window);
    game_owner.reset();  // the run ends: the store's last flush, the ad service stopped
    end_at_once(rc);
  }
  int rc = 0;
  if (scripted) rc = run_script(game, commands, std::cout);
  // Done whatever the script's result. A save that fails prints a warning and leaves the exit code
  // as it is.
  game.save_at_exit();
  // A script that failed keeps its own code and leaves no picture. The picture shows the game as
  // the script left it, or the start scene when there was none.
  if (rc == 0 && !line.screenshot.empty() &&
      !write_screenshot(game, game_painters(), line.screenshot, line.screenshot_w,
                        line.screenshot_h))
    rc = 1;
  return rc;
}

}  // namespace
}  // namespace dicedare

int main(int argc, char** argv) {
  using namespace dicedare;
  CommandLine line;
  if (auto done = parse_command_line({argv + 1, argv + argc}, line)) return *done;
  GameOptions& options = line.options;
  options.assets_dir = line.assets.empty() ? find_assets() : line.assets;
  // Tested before the scene check and the game, which both read from this folder; it catches a
  // wrong --assets as well as a search that found nothing.
  if (!std::filesystem::is_directory(options.assets_dir + "/scenes")) {
    std::cerr << "dicedare: no scenes in the assets folder " << printable(options.assets_dir)
              << " (use --assets DIR)\n";
    return 1;
  }
  // The port has its say before any work begins. The desktop's refused_here() lets everything
  // through.
  if (auto refused = refused_here(line.check, !line.screenshot.empty())) return bad_usage(*refused);
  if (line.check) return check_scene_files(options.assets_dir);
  // --headless with --screenshot alone is allowed: it draws the start scene and ends.
  if (line.headless && line.script_path.empty() && line.screenshot.empty())
    return bad_usage("--headless needs --script FILE");
  // The whole script is parsed before the game exists, so a malformed line ends the program with 2
  // before the store is opened.
  std::vector<Command> commands;
  if (!line.script_path.empty())
    if (auto failed = read_script(line.script_path, commands)) return *failed;
  return run(line, commands);
}
