// Preloaded by bench/startup.sh into the game and the baseline alike: writes the moment of the
// program's first SDL_RenderPresent (CLOCK_MONOTONIC nanoseconds, taken once the present has
// returned) to the file named by PRESENT_PROBE_FILE.

#include <dlfcn.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  static const Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  static bool first = true;
  if (real) real(renderer);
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
