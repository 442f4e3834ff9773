// Pictures with long flat stretches are kept collapsed and stretched when drawn: what reaches
// the screen must be what the whole picture would have been.

#include "platform/sdl/shapes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "sdl/sdl_fixture.h"

namespace dicedare {
namespace {

using sdltest::Frame;

struct Drawn {
  Frame frame;
  std::size_t bytes = 0;
};

// The picture drawn at (x, y) and `scale` over a grey ground, with flat stretches collapsed or
// not.
Drawn draw(const Picture& p, float x, float y, float scale, bool collapse) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 700, 420, 32, SDL_PIXELFORMAT_ARGB8888));
  RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
  SDL_SetRenderDrawColor(renderer.get(), 70, 80, 90, 255);
  SDL_RenderClear(renderer.get());
  PictureCache cache(renderer.get(), nullptr);
  cache.collapse_flat(collapse);
  cache.draw(p, x, y, scale);
  SDL_RenderPresent(renderer.get());
  return {sdltest::pixels_of(surface.get()), cache.bytes()};
}

int worst_channel_difference(const Frame& a, const Frame& b) {
  int worst = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i)
    for (int shift : {0, 8, 16})
      worst = std::max(
          worst, std::abs(int((a.pixels[i] >> shift) & 0xff) - int((b.pixels[i] >> shift) & 0xff)));
  return worst;
}

TEST(PictureCacheTest, CollapsedPicturesDrawTheSameAsWholeOnes) {
  const Color white{255, 255, 255, 255}, ink{40, 30, 90, 255}, glass{255, 255, 255, 90},
      shade{0, 0, 0, 120};
  struct Case {
    const char* what;
    std::function<Picture()> make;
    double smaller;  // how many times smaller the collapsed texture is at least; 0: no smaller
  };
  const std::vector<Case> cases = {
      {"panel with shadow and ring",
       [&] {
         Picture p;
         p.shadow({0, 8, 500, 300}, 24, 18, shade)
             .fill({0, 0, 500, 300}, 24, white)
             .ring({0, 0, 500, 300}, 24, 3, ink);
         return p;
       },
       6},
      {"translucent face with gloss",
       [&] {
         Picture p;
         p.fill({0, 0, 380, 90}, 30, {240, 90, 120, 200}).fill({10, 6, 360, 38}, 22, glass);
         return p;
       },
       2.5},
      {"pill",
       [&] {
         Picture p;
         p.fill({0, 0, 420, 60}, 30, ink);
         return p;
       },
       3},
      {"circle",
       [&] {
         Picture p;
         p.fill({0, 0, 200, 200}, 100, ink);
         return p;
       },
       0},
      {"panel with a polygon in a corner",
       [&] {
         Picture p;
         p.fill({0, 0, 480, 260}, 16, white)
             .polygon({{20, 20}, {60, 24}, {30, 70}}, {200, 40, 40, 255});
         return p;
       },
       5},
      {"card with a polygon across the middle",
       [&] {
         Picture p;
         p.fill({0, 0, 300, 400}, 16, white)
             .polygon({{0, 140}, {300, 150}, {150, 160}}, {20, 140, 40, 255});
         return p;
       },
       1.5},
  };
  for (const Case& c : cases) {
    for (const float scale : {1.0f, 1.37f}) {
      const Picture p = c.make();
      const Drawn whole = draw(p, 23.4f, 31.6f, scale, false);
      const Drawn collapsed = draw(p, 23.4f, 31.6f, scale, true);
      // The layers beyond a cut move by whole pixels; only rounding may differ.
      EXPECT_LE(worst_channel_difference(whole.frame, collapsed.frame), 1)
          << c.what << " at scale " << scale;
      if (c.smaller > 0)
        EXPECT_LE(double(collapsed.bytes) * c.smaller, double(whole.bytes))
            << c.what << " at scale " << scale;
      else
        EXPECT_EQ(collapsed.bytes, whole.bytes) << c.what << " at scale " << scale;
    }
  }
}

}  // namespace
}  // namespace dicedare
