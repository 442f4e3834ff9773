// Preloaded by the start-up and player benchmarks into the game and the baseline alike: writes
// the moment of the program's first present (CLOCK_MONOTONIC nanoseconds, taken once the present
// has returned; SDL_RenderPresent, or the window surface's update by which a software renderer's
// window presents only what changed) to the file named by PRESENT_PROBE_FILE, and keeps the number
// of presents so far in the first eight bytes of the file named by PRESENT_COUNT_FILE (mapped, so
// counting costs no system call and the count can be read while the program runs).

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Rect;

namespace {

volatile std::uint64_t* present_counter() {
  static volatile std::uint64_t* counter = [] {
    const char* path = std::getenv("PRESENT_COUNT_FILE");
    if (!path) return static_cast<volatile std::uint64_t*>(nullptr);
    const int fd = open(path, O_RDWR | O_CREAT, 0644);
    if (fd < 0 || ftruncate(fd, sizeof(std::uint64_t)) != 0)
      return static_cast<volatile std::uint64_t*>(nullptr);
    void* p = mmap(nullptr, sizeof(std::uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    return p == MAP_FAILED ? nullptr : static_cast<volatile std::uint64_t*>(p);
  }();
  return counter;
}

void presented() {
  static bool first = true;
  if (volatile std::uint64_t* count = present_counter()) *count = *count + 1;
  if (!first) return;
  first = false;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  if (const char* path = std::getenv("PRESENT_PROBE_FILE")) {
    if (std::FILE* out = std::fopen(path, "w")) {
      std::fprintf(out, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
      std::fclose(out);
    }
  }
}

template <typename F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  static const auto real = next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
  if (real) real(renderer);
  presented();
}

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
  static const auto real = next<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
  const int rc = real ? real(window) : -1;
  presented();
  return rc;
}

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int n) {
  static const auto real =
      next<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
  const int rc = real ? real(window, rects, n) : -1;
  presented();
  return rc;
}
