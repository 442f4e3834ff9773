#include "platform/sdl/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace dicedare {

Color mix(Color a, Color b, float t) {
  auto m = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(x + (y - x) * std::clamp(t, 0.0f, 1.0f)));
  };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Color lighten(Color c, float t) { return mix(c, {255, 255, 255, c.a}, t); }
Color darken(Color c, float t) { return mix(c, {0, 0, 0, c.a}, t); }
Color with_alpha(Color c, std::uint8_t a) { return {c.r, c.g, c.b, a}; }

Color grey_out(Color c) {
  auto luma = static_cast<std::uint8_t>(0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
  Color grey = mix({luma, luma, luma, c.a}, {150, 150, 160, c.a}, 0.4f);
  return with_alpha(grey, static_cast<std::uint8_t>(c.a * 0.6f));
}

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float smoothstep(float e0, float e1, float x) {
  float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

void set_tint(SDL_Texture* t, Color c) {
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
}

}  // namespace

SDL_Texture* ShapePainter::disc(Profile p, int radius, int param, int& extent) {
  auto key = std::tuple{p, radius, param};
  auto it = discs_.find(key);
  if (it != discs_.end()) {
    extent = it->second.second;
    return it->second.first.get();
  }
  const int k = p == Profile::Shadow ? radius + param : radius;
  const int size = std::max(1, 2 * k);
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888));
  TexturePtr texture;
  if (s) {
    for (int y = 0; y < size; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < size; ++x) {
        const float dist = std::hypot(x + 0.5f - k, y + 0.5f - k);
        float a = 0;
        switch (p) {
          case Profile::Fill: a = clamp01(radius - dist + 0.5f); break;
          case Profile::Ring:
            a = clamp01(radius - dist + 0.5f) * clamp01(dist - (radius - param) + 0.5f);
            break;
          case Profile::Shadow: a = 1 - smoothstep(-float(param), float(param), dist - radius); break;
        }
        row[x] = static_cast<Uint32>(std::lround(a * 255)) << 24 | 0x00ffffffu;
      }
    }
    texture.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
    if (texture) {
      SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    }
  }
  extent = k;
  return discs_.emplace(key, std::pair{std::move(texture), k}).first->second.first.get();
}

void ShapePainter::nine_slice(SDL_Texture* t, int k, const SDL_Rect& o, Color c, bool centre) {
  const int mid_w = o.w - 2 * k, mid_h = o.h - 2 * k;
  set_tint(t, c);
  auto copy = [&](SDL_Rect src, SDL_Rect dst) {
    if (dst.w > 0 && dst.h > 0) SDL_RenderCopy(renderer_, t, &src, &dst);
  };
  // Corners: the quarters of the disc.
  copy({0, 0, k, k}, {o.x, o.y, k, k});
  copy({k, 0, k, k}, {o.x + o.w - k, o.y, k, k});
  copy({0, k, k, k}, {o.x, o.y + o.h - k, k, k});
  copy({k, k, k, k}, {o.x + o.w - k, o.y + o.h - k, k, k});
  // Edges: one line of pixels through the disc's centre, stretched along each side.
  copy({k, 0, 1, k}, {o.x + k, o.y, mid_w, k});
  copy({k, k, 1, k}, {o.x + k, o.y + o.h - k, mid_w, k});
  copy({0, k, k, 1}, {o.x, o.y + k, k, mid_h});
  copy({k, k, k, 1}, {o.x + o.w - k, o.y + k, k, mid_h});
  if (centre && mid_w > 0 && mid_h > 0) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_Rect mid{o.x + k, o.y + k, mid_w, mid_h};
    SDL_RenderFillRect(renderer_, &mid);
  }
}

void ShapePainter::fill(const SDL_Rect& r, int radius, Color c) {
  if (r.w <= 0 || r.h <= 0 || c.a == 0) return;
  radius = std::clamp(radius, 0, std::min(r.w, r.h) / 2);
  if (radius < 2) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &r);
    return;
  }
  int k = 0;
  if (SDL_Texture* t = disc(Profile::Fill, radius, 0, k)) nine_slice(t, k, r, c, true);
}

void ShapePainter::ring(const SDL_Rect& r, int radius, int width, Color c) {
  if (r.w <= 0 || r.h <= 0 || c.a == 0 || width <= 0) return;
  radius = std::clamp(radius, 0, std::min(r.w, r.h) / 2);
  width = std::min(width, std::min(r.w, r.h) / 2);
  if (radius < 2) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_Rect bands[4] = {{r.x, r.y, r.w, width},
                         {r.x, r.y + r.h - width, r.w, width},
                         {r.x, r.y + width, width, r.h - 2 * width},
                         {r.x + r.w - width, r.y + width, width, r.h - 2 * width}};
    SDL_RenderFillRects(renderer_, bands, 4);
    return;
  }
  radius = std::max(radius, width);  // the side bands are as thick as the corner slices
  int k = 0;
  if (SDL_Texture* t = disc(Profile::Ring, radius, width, k)) nine_slice(t, k, r, c, false);
}

void ShapePainter::shadow(const SDL_Rect& r, int radius, int blur, Color c) {
  if (r.w <= 0 || r.h <= 0 || c.a == 0) return;
  if (blur <= 0) return fill(r, radius, c);
  // The corner must be at least as round as the blur, or the slices would not meet.
  int round = std::clamp(std::max(radius, blur), 1, std::min(r.w, r.h) / 2);
  blur = std::min(blur, round);
  int k = 0;
  SDL_Texture* t = disc(Profile::Shadow, round, blur, k);
  if (!t) return;
  SDL_Rect outer{r.x - blur, r.y - blur, r.w + 2 * blur, r.h + 2 * blur};
  nine_slice(t, k, outer, c, true);
}

void ShapePainter::polygon(const SDL_FPoint* points, int count, Color c) {
  if (count < 3 || c.a == 0) return;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  const SDL_Color colour{c.r, c.g, c.b, c.a};
  for (int i = 0; i < count; ++i) vertices.push_back({points[i], colour, {0, 0}});
  for (int i = 1; i + 1 < count; ++i) indices.insert(indices.end(), {0, i, i + 1});
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), count, indices.data(),
                     static_cast<int>(indices.size()));
}

void ShapePainter::backdrop(const SDL_Rect& r, Color base) {
  if (r.w <= 0 || r.h <= 0) return;
  const bool same = backdrop_ && backdrop_w_ == r.w && backdrop_h_ == r.h &&
                    backdrop_base_.r == base.r && backdrop_base_.g == base.g &&
                    backdrop_base_.b == base.b;
  if (!same) {
    backdrop_.reset();
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return;
    const Color top = lighten(base, 0.16f), bottom = darken(base, 0.35f);
    // Faint confetti, always in the same places relative to the scene.
    struct Dot {
      float x, y, r;
      Color c;
    };
    static constexpr Color party[] = {
        {255, 196, 61, 0}, {255, 94, 122, 0}, {84, 214, 255, 0}, {134, 230, 120, 0},
        {190, 140, 255, 0}};
    std::vector<Dot> dots;
    std::uint32_t seed = 0x2545f491u;
    auto next = [&seed] {
      seed ^= seed << 13;
      seed ^= seed >> 17;
      seed ^= seed << 5;
      return (seed & 0xffffff) / float(0x1000000);
    };
    const float unit = std::min(r.w, r.h) / 720.0f;
    for (int i = 0; i < 46; ++i)
      dots.push_back({next() * r.w, next() * r.h, (3 + next() * 7) * unit, party[i % 5]});
    for (int y = 0; y < r.h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
      const float v = float(y) / std::max(1, r.h - 1);
      const Color line = mix(top, bottom, v);
      for (int x = 0; x < r.w; ++x) {
        // A soft glow above the middle of the scene.
        const float dx = (x - r.w * 0.5f) / r.w, dy = (y - r.h * 0.3f) / r.h;
        const float glow = 0.10f * std::max(0.0f, 1 - 2.2f * std::sqrt(dx * dx + dy * dy));
        Color c = lighten(line, glow);
        row[x] = 0xff000000u | Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
      }
    }
    for (const Dot& d : dots) {
      const int x0 = std::max(0, int(d.x - d.r - 1)), x1 = std::min(r.w - 1, int(d.x + d.r + 1));
      const int y0 = std::max(0, int(d.y - d.r - 1)), y1 = std::min(r.h - 1, int(d.y + d.r + 1));
      for (int y = y0; y <= y1; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = x0; x <= x1; ++x) {
          const float cover = clamp01(d.r - std::hypot(x + 0.5f - d.x, y + 0.5f - d.y) + 0.5f);
          if (cover <= 0) continue;
          Color under{Uint8(row[x] >> 16), Uint8(row[x] >> 8), Uint8(row[x]), 255};
          Color c = mix(under, d.c, 0.16f * cover);
          row[x] = 0xff000000u | Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
        }
      }
    }
    backdrop_.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
    if (!backdrop_) return;
    SDL_SetTextureBlendMode(backdrop_.get(), SDL_BLENDMODE_NONE);
    backdrop_w_ = r.w;
    backdrop_h_ = r.h;
    backdrop_base_ = base;
  }
  SDL_RenderCopy(renderer_, backdrop_.get(), nullptr, &r);
}

}  // namespace dicedare
