// The game in a real window (run it under Xvfb, bench/window_bench.sh does), paced at 60 frames
// a second as a player's window is, driven by one of a few plays:
//   turns   from the menu into the two-player board, then turn after turn with rigged rolls,
//           each card confirmed or judged not done, as real-time play goes;
//   walk    the two-player board, a token walking six squares, again and again;
//   caret   the two-player board with a custom dare being typed, its caret blinking;
//   steady  the menu past its intro with the lives panel open (its countdown's digit changes
//           once a second) and the two-player board with a card open, both left alone;
//   menu, lives  the menu past its intro, its lives panel closed or open, for --idle alone.
// For every presented frame it reports the main thread's CPU time (input, logic, drawing and
// the present) and the heap blocks the main thread asked for (malloc, calloc and realloc, so
// operator new and every library included; those Xlib and XCB take for the X server's replies
// apart). After the play the window is left alone: five seconds for sound to rest and the
// screen to settle, then --idle seconds over which the whole process's CPU is reported.
//
//   window_bench --play turns|walk|caret|steady|menu|lives [--size WxH] [--turns N] [--idle
//   SECONDS]
//                [--frames FILE]   (each presented frame: CPU ms, heap blocks, their bytes,
//                                   and the blocks Xlib and XCB took)
//
// Prints one line of JSON.

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/automation.h"
#include "app/game.h"
#include "looks/board_looks.h"
#include "platform/audio.h"
#include "platform/sdl/backend.h"
#include "platform/video.h"

// --- Counting the main thread's heap blocks and the presents ------------------------------

extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);

namespace {
thread_local bool counting = false;  // set on the main thread while a frame runs
std::uint64_t frame_blocks = 0;
std::uint64_t frame_bytes = 0;
std::uint64_t frame_x_blocks = 0;
std::atomic<std::uint64_t> presents{0};

// The code of Xlib and XCB, which take a block for each reply of the X server (SDL waits for
// one after every update of the window): counted apart.
struct CodeRange {
  std::uintptr_t from = 0, to = 0;
};
CodeRange x_code[8];
int x_ranges = 0;

int note_x_library(dl_phdr_info* info, std::size_t, void*) {
  const char* name = info->dlpi_name ? info->dlpi_name : "";
  if (!std::strstr(name, "libX11.so") && !std::strstr(name, "libxcb.so")) return 0;
  for (int i = 0; i < info->dlpi_phnum && x_ranges < 8; ++i) {
    const ElfW(Phdr)& h = info->dlpi_phdr[i];
    if (h.p_type == PT_LOAD && (h.p_flags & PF_X))
      x_code[x_ranges++] = {info->dlpi_addr + h.p_vaddr, info->dlpi_addr + h.p_vaddr + h.p_memsz};
  }
  return 0;
}

bool in_x_code(const void* caller) {
  const auto at = reinterpret_cast<std::uintptr_t>(caller);
  for (int i = 0; i < x_ranges; ++i)
    if (at >= x_code[i].from && at < x_code[i].to) return true;
  return false;
}

void note_block(std::size_t n, const void* caller) {
  if (!counting) return;
  if (in_x_code(caller)) {
    ++frame_x_blocks;
    return;
  }
  ++frame_blocks;
  frame_bytes += n;
}
}  // namespace

extern "C" void* malloc(std::size_t n) {
  note_block(n, __builtin_return_address(0));
  return __libc_malloc(n);
}
extern "C" void* calloc(std::size_t count, std::size_t n) {
  note_block(count * n, __builtin_return_address(0));
  return __libc_calloc(count, n);
}
extern "C" void* realloc(void* p, std::size_t n) {
  note_block(n, __builtin_return_address(0));
  return __libc_realloc(p, n);
}

// Every way the game puts a frame on screen: SDL's present, or the window surface's areas.
namespace {
template <typename F>
F real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  static const auto next = real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
  ++presents;
  next(renderer);
}
extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
  static const auto next = real<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
  ++presents;
  return next(window);
}
extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int n) {
  static const auto next =
      real<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
  ++presents;
  return next(window, rects, n);
}

namespace {

double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double process_cpu_ms() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto ms = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
  };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

// A play: scripts run one after the other, the frames of those marked measured counted.
struct Part {
  std::string script;
  bool measured;
};
using Play = std::vector<Part>;

Play turns_play(int turns) {
  std::ostringstream s;
  s << "tap IntroStart\ntap Choice2\ntap PlayButton\nexpect scene 1\ntap tutorıal-close\n";
  for (int t = 0; t < turns; ++t) {
    // Twos and threes: many turns before anyone wins, on cards of every kind.
    s << "roll " << (t % 3 == 0 ? 3 : 2) << "\ntap Dice\nseconds 4\n";
    s << (t % 2 == 0 ? "tap cbutton\n" : "tap hbutton\n");
  }
  return {{s.str(), true}};
}

Play walk_play(int walks) {
  // Sixes: six squares a walk. The card each walk ends on is confirmed before the next.
  const std::string walk = "roll 6\ntap Dice\nseconds 4\ntap cbutton\nseconds 0.5\n";
  std::string measured;
  for (int w = 0; w < walks; ++w) measured += walk;
  // The first walk makes what every walk shows.
  return {{"load board2\ncall sıngle2.tutkapa\nseconds 1\n" + walk, false}, {measured, true}};
}

Play caret_play() {
  return {{"load board2\ncall sıngle2.tutkapa\ncall sıngle2.nbrac\ncall sıngle2.hediye1\n"
           "tap ceza1\ntype ceza1 sing like a pirate\nseconds 2\n",
           false},
          {"seconds 8\n", true}};
}

// For the idle figure alone: the menu past its intro, its lives panel closed or open.
Play menu_play(bool lives_open) {
  return {{lives_open ? "tap IntroStart\nseconds 1\ntap LivesChip\nseconds 1\n"
                      : "tap IntroStart\nseconds 1\n",
           false}};
}

Play steady_play() {
  return {{"tap IntroStart\nseconds 1\ntap LivesChip\nseconds 2\n", false},
          {"seconds 6\n", true},
          {"load board2\ncall sıngle2.tutkapa\nroll 3\ntap Dice\nseconds 4\n"
           "expect visible cezaP\nseconds 2\n",
           false},
          {"seconds 6\n", true}};
}

struct Frame {
  double cpu_ms;
  std::uint64_t blocks, bytes, x_blocks;
};

double quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  std::string play = "turns";
  int width = 1280, height = 720, turns = 12;
  double idle = 0;
  std::string frames_file;  // each presented frame's figures, one line each
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--play") {
      play = v;
    } else if (a == "--size") {
      if (std::sscanf(v.c_str(), "%dx%d", &width, &height) != 2) return 2;
    } else if (a == "--turns") {
      turns = std::atoi(v.c_str());
    } else if (a == "--frames") {
      frames_file = v;
    } else if (a == "--idle") {
      idle = std::atof(v.c_str());
    } else {
      std::cerr << "window_bench: unknown option " << a << "\n";
      return 2;
    }
  }
  Play parts;
  if (play == "turns") {
    parts = turns_play(turns);
  } else if (play == "walk") {
    parts = walk_play(turns);
  } else if (play == "caret") {
    parts = caret_play();
  } else if (play == "steady") {
    parts = steady_play();
  } else if (play == "menu" || play == "lives") {
    parts = menu_play(play == "lives");
  } else {
    std::cerr << "window_bench: no play called " << play << "\n";
    return 2;
  }
  std::vector<std::vector<dicedare::Command>> scripts;
  for (const Part& part : parts) {
    scripts.emplace_back();
    if (auto problem = dicedare::parse_script(part.script, scripts.back())) {
      std::cerr << "window_bench: " << *problem << "\n";
      return 2;
    }
  }

  dicedare::GameOptions options;
  options.assets_dir = DICEDARE_ASSETS_DIR;
  options.data_dir = ":memory:";
  options.seed = 1;
  options.ads = false;
  options.real_time_tick = true;
  std::unique_ptr<dicedare::Audio> audio = dicedare::make_sdl_audio(options.assets_dir);
  std::unique_ptr<dicedare::VideoService> video =
      dicedare::make_theora_video(options.assets_dir, true);
  dicedare::Game game(
      options, [](const std::string& m) { std::cerr << m << "\n"; }, audio.get(), video.get());
  if (!game.start()) {
    std::cerr << "window_bench: " << game.error() << "\n";
    return 1;
  }

  std::vector<Frame> frames;
  // The window left alone, after the play.
  constexpr double settle_seconds = 5;
  double idle_ms = 0, idle_cpu = 0;
  std::uint64_t idle_presents = 0;
  std::thread closer;
  std::mutex closing_mutex;
  std::condition_variable closing_wake;
  bool closing = false;
  dicedare::WindowOptions window;
  window.width = width;
  window.height = height;
  window.script = [&](std::function<void(float)> step) {
    using clock = std::chrono::steady_clock;
    const auto period = std::chrono::microseconds(16667);
    auto next = clock::now();
    std::ostringstream quiet;
    bool measured = false;
    auto paced = [&](float dt) {
      const std::uint64_t shown = presents;
      frame_blocks = frame_bytes = frame_x_blocks = 0;
      const double from = thread_cpu_ms();
      counting = true;
      step(dt);
      counting = false;
      const double spent = thread_cpu_ms() - from;
      if (measured && presents != shown)
        frames.push_back({spent, frame_blocks, frame_bytes, frame_x_blocks});
      // Paced as the display paces a window.
      next += period;
      const auto now = clock::now();
      if (next > now)
        std::this_thread::sleep_for(next - now);
      else
        next = now;
    };
    // Xlib and XCB are loaded with the window.
    dl_iterate_phdr(note_x_library, nullptr);
    int rc = 0;
    for (std::size_t i = 0; i < parts.size() && rc == 0; ++i) {
      measured = parts[i].measured;
      rc = dicedare::run_script(game, scripts[i], quiet, paced);
      // A tap that hit nothing is only reported: the play went wrong all the same.
      if (rc == 0 && quiet.str().find("line ") != std::string::npos) rc = 1;
    }
    if (rc != 0) std::cerr << "window_bench: the play failed: " << quiet.str() << "\n";
    // Then the window is left alone: measured from a few seconds on, once sound has rested
    // and the screen settled, by a thread that sleeps throughout, so that the figure is the
    // game's alone.
    closer = std::thread([&, rc] {
      std::unique_lock lock(closing_mutex);
      auto sleep = [&](double seconds) {
        return !closing_wake.wait_for(lock,
                                      std::chrono::milliseconds(static_cast<int>(seconds * 1000)),
                                      [&] { return closing; });
      };
      if (rc == 0 && idle > 0 && sleep(settle_seconds)) {
        const double from_ms = static_cast<double>(SDL_GetTicks64()), from_cpu = process_cpu_ms();
        const std::uint64_t from_presents = presents;
        if (sleep(idle)) {
          idle_ms = static_cast<double>(SDL_GetTicks64()) - from_ms;
          idle_cpu = process_cpu_ms() - from_cpu;
          idle_presents = presents - from_presents;
        }
      }
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    });
    return rc;
  };
  const int rc = dicedare::run_window(game, dicedare::board_painters(), window);
  {
    std::lock_guard lock(closing_mutex);
    closing = true;
  }
  closing_wake.notify_all();
  if (closer.joinable()) closer.join();
  if (rc != 0) return rc;

  if (!frames_file.empty())
    if (std::FILE* out = std::fopen(frames_file.c_str(), "w")) {
      for (const Frame& f : frames)
        std::fprintf(
            out, "%.3f %llu %llu %llu\n", f.cpu_ms, static_cast<unsigned long long>(f.blocks),
            static_cast<unsigned long long>(f.bytes), static_cast<unsigned long long>(f.x_blocks));
      std::fclose(out);
    }
  std::vector<double> cpu;
  std::size_t allocating = 0, over_2 = 0, over_8 = 0;
  std::uint64_t most_blocks = 0, most_bytes = 0, most_x_blocks = 0;
  for (const Frame& f : frames) {
    cpu.push_back(f.cpu_ms);
    allocating += f.blocks > 0 ? 1 : 0;
    over_2 += f.cpu_ms > 2 ? 1 : 0;
    over_8 += f.cpu_ms > 8 ? 1 : 0;
    most_blocks = std::max(most_blocks, f.blocks);
    most_bytes = std::max(most_bytes, f.bytes);
    most_x_blocks = std::max(most_x_blocks, f.x_blocks);
  }
  std::printf(
      "{\"play\": \"%s\", \"size\": \"%dx%d\", \"presented\": %zu, \"p50_ms\": %.3f, "
      "\"p90_ms\": %.3f, \"p99_ms\": %.3f, \"max_ms\": %.3f, \"over_2ms\": %zu, "
      "\"over_8ms\": %zu, \"allocating_frames\": %zu, \"most_blocks\": %llu, "
      "\"most_bytes\": %llu, \"most_x_blocks\": %llu, \"idle_s\": %.2f, \"idle_cpu_percent\": %.4f, \"idle_presents\": %llu}\n",
      play.c_str(), width, height, frames.size(), quantile(cpu, 0.5), quantile(cpu, 0.9),
      quantile(cpu, 0.99), cpu.empty() ? 0 : *std::max_element(cpu.begin(), cpu.end()), over_2,
      over_8, allocating, static_cast<unsigned long long>(most_blocks),
      static_cast<unsigned long long>(most_bytes), static_cast<unsigned long long>(most_x_blocks),
      idle_ms / 1000, idle_ms > 0 ? 100 * idle_cpu / idle_ms : 0,
      static_cast<unsigned long long>(idle_presents));
  return 0;
}
