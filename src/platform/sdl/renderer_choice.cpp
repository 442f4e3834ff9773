#include "platform/sdl/renderer_choice.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace dicedare {

namespace {

bool env_set(const char* name) {
  const char* v = SDL_getenv(name);
  return v && *v;
}

// Letter case does not count, so TRUE matches "true"; an unset variable matches nothing.
bool env_is(const char* name, std::initializer_list<const char*> values) {
  const char* v = SDL_getenv(name);
  if (!v) return false;
  for (const char* value : values)
    if (SDL_strcasecmp(v, value) == 0) return true;
  return false;
}

// Mesa told to rasterise in software whatever the hardware.
bool software_gl_forced() {
  return env_is("LIBGL_ALWAYS_SOFTWARE", {"1", "true", "yes"}) ||
         env_is("GALLIUM_DRIVER", {"llvmpipe", "softpipe", "swr"});
}

// SDL's software renderer draws into the window's frame buffer, which SDL by default keeps in
// a texture of an OpenGL renderer of its own (on a machine without a GPU, Mesa's llvmpipe with
// its dozens of threads and a hundred megabytes). Presented instead with the window system's
// own image transfer (MIT-SHM on X11). Set before any renderer is made, whoever chooses it: the
// hint only steers the window's frame buffer, which hardware renderers never use. The
// environment variable still wins when it is set.
void keep_frame_buffer_in_memory() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

SDL_Renderer* software_renderer(SDL_Window* window) {
  for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") == 0)
      return SDL_CreateRenderer(window, i, SDL_RENDERER_SOFTWARE);
  }
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The GL_RENDERER string of an OpenGL renderer's context; empty for other renderers.
std::string gl_renderer_name(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // Comparing six characters takes in opengl, opengles and opengles2 alike.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
    return {};
  using GetString = const unsigned char* (*)(unsigned int);
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int gl_renderer = 0x1F01;
  const unsigned char* name = get_string ? get_string(gl_renderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : std::string();
}

}  // namespace

bool gpu_render_node_present() {
  std::error_code ec;
  // A missing directory sets `ec` and gives an empty range, so the answer is false instead of an
  // exception.
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = e.path().filename().string();
    // renderD128 passes and card0 does not; a node this process may not read and write counts as
    // absent.
    if (name.rfind("renderD", 0) == 0 && access(e.path().c_str(), R_OK | W_OK) == 0) return true;
  }
  return false;
}

bool software_gl_name(const std::string& gl_renderer) {
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"})
    if (gl_renderer.find(soft) != std::string::npos) return true;
  return false;
}

bool desktop_gpu_present(std::string& why) {
  if (software_gl_forced() || !gpu_render_node_present()) {
    why = "no GPU: only a software OpenGL";
    return false;
  }
  return true;
}

SDL_Renderer* make_window_renderer(SDL_Window* window, RendererChoice choice, std::string& why,
                                   const std::function<bool(std::string& why)>& gpu_present) {
  constexpr Uint32 hardware = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
  // SDL_RENDER_DRIVER=software, or SDL falling back to its software renderer when the driver
  // named there cannot be made, gets the same frame buffer as the game's own software choice.
  keep_frame_buffer_in_memory();
  if (choice == RendererChoice::software) {
    why = "software (asked for)";
    return software_renderer(window);
  }
  if (choice == RendererChoice::automatic && env_set("SDL_RENDER_DRIVER")) {
    const std::string asked = std::string("SDL_RENDER_DRIVER=") + SDL_getenv("SDL_RENDER_DRIVER");
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = software_renderer(window);
    SDL_RendererInfo info;
    why =
        std::string(r && SDL_GetRendererInfo(r, &info) == 0 ? info.name : "?") + " (" + asked + ")";
    return r;
  }
  if (std::string none; choice == RendererChoice::automatic && !gpu_present(none)) {
    why = "software (" + none + ")";
    return software_renderer(window);
  }
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, hardware);
  if (!r) {
    why = std::string("software (no hardware renderer: ") + SDL_GetError() + ")";
    return software_renderer(window);
  }
  const std::string gl = gl_renderer_name(r);
  if (choice == RendererChoice::automatic && software_gl_name(gl)) {
    // A render node whose OpenGL still rasterises in software (a virtual GPU without 3D).
    SDL_DestroyRenderer(r);
    why = "software (the OpenGL is " + gl + ")";
    return software_renderer(window);
  }
  SDL_RendererInfo info;
  why = std::string("hardware: ") + (SDL_GetRendererInfo(r, &info) == 0 ? info.name : "?");
  if (!gl.empty()) why += " on " + gl;
  return r;
}

}  // namespace dicedare
