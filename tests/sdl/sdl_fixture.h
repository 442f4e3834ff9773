#pragma once
// The backend's fixture scene running in a real runtime, with no window: a temporary assets
// folder holds the fixture as scene 0 beside the game's dice faces. Frames are rendered with
// the software renderer into pixels that the tests read.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "looks/board_looks.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/screenshot.h"

namespace dicedare::sdltest {

// Counts the taps that reach the "Play" button.
class Counter final : public Script {
 public:
  int count = 0;
  void tapped() { ++count; }
};

inline const ScriptRegistry& fixture_registry() {
  static const ScriptRegistry r = [] {
    ScriptRegistry reg;
    reg.add(ClassBuilder<Counter>("Counter").op("count", &Counter::tapped).build());
    reg.add_scene({0, "menu", "scenes/menu.json"});
    return reg;
  }();
  return r;
}

// Pixels of a rendered frame, 0xAARRGGBB.
struct Frame {
  int w = 0, h = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * w + x]; }
  static int r(std::uint32_t p) { return (p >> 16) & 0xff; }
  static int g(std::uint32_t p) { return (p >> 8) & 0xff; }
  static int b(std::uint32_t p) { return p & 0xff; }
  // Pixels inside [x0, x1) x [y0, y1) for which the test holds.
  int count(int x0, int y0, int x1, int y1, const std::function<bool(std::uint32_t)>& test) const {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(w, x1); ++x) n += test(at(x, y)) ? 1 : 0;
    return n;
  }
};

inline Frame pixels_of(SDL_Surface* s) {
  Frame f;
  f.w = s->w;
  f.h = s->h;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                       y * s->pitch);
    f.pixels.insert(f.pixels.end(), row, row + s->w);
  }
  SDL_UnlockSurface(s);
  return f;
}

// A renderer that lives across frames, as the window's does, drawing into a surface.
struct LiveRenderer {
  LiveRenderer(int w, int h, const std::string& assets,
               const PainterRegistry& painters = board_painters())
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(SDL_CreateSoftwareRenderer(surface.get())),
        scene(renderer.get(), assets, painters) {}
  Frame draw(const FrameView& v) {
    scene.draw(v);
    SDL_RenderPresent(renderer.get());
    return pixels_of(surface.get());
  }
  // Draws until the still objects have gone into the layer.
  void settle(const FrameView& v) {
    for (std::uint64_t i = 0; i <= SceneRenderer::settle_frames; ++i) scene.draw(v);
  }
  SurfacePtr surface;
  RendererPtr renderer;
  SceneRenderer scene;
};

class FixtureRun {
 public:
  FixtureRun() {
    namespace fs = std::filesystem;
    static int serial = 0;
    assets_ = fs::temp_directory_path() /
              ("dicedare-sdl-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::create_directories(assets_ / "scenes");
    fs::copy_file(fs::path(DICEDARE_SDL_FIXTURE_DIR) / "scenes" / "menu.json",
                  assets_ / "scenes" / "menu.json");
    fs::create_directory_symlink(fs::path(DICEDARE_ASSETS_DIR) / "DiceSides",
                                 assets_ / "DiceSides");
    Services s;
    s.assets_dir = assets_.string();
    runtime_ = std::make_unique<Runtime>(s, fixture_registry());
    loaded_ = runtime_->load(0);
  }
  ~FixtureRun() {
    runtime_.reset();
    std::error_code ec;
    std::filesystem::remove_all(assets_, ec);
  }

  bool loaded() const { return loaded_; }
  Runtime& runtime() { return *runtime_; }
  Scene& scene() { return *runtime_->scene(); }
  std::string assets() const { return assets_.string(); }
  SceneObject& object(const std::string& name) {
    SceneObject* o = scene().get(scene().find_any(name));
    if (!o) ADD_FAILURE() << "no object " << name << " in the fixture";
    return o ? *o : scene().objects().front();
  }
  // The logical box of an object, as pixel bounds of a frame at the scene's size.
  struct Bounds {
    int x0, y0, x1, y1;
  };
  Bounds bounds(const std::string& name) {
    const SceneObject& o = object(name);
    return {static_cast<int>(o.position.x - o.width / 2),
            static_cast<int>(o.position.y - o.height / 2),
            static_cast<int>(o.position.x + o.width / 2),
            static_cast<int>(o.position.y + o.height / 2)};
  }
  int taps() {
    auto* c = dynamic_cast<Counter*>(scene().find_script("Counter"));
    return c ? c->count : -1;
  }

  FrameView view() { return frame_view(*runtime_, nullptr); }
  Frame render() { return render(view()); }
  Frame render(const FrameView& v) {
    std::string error;
    SurfacePtr s = render_frame(v, assets(), board_painters(), error);
    if (!s) {
      ADD_FAILURE() << error;
      return {};
    }
    return pixels_of(s.get());
  }

 private:
  std::filesystem::path assets_;
  std::unique_ptr<Runtime> runtime_;
  bool loaded_ = false;
};

}  // namespace dicedare::sdltest
