#include "platform/sdl/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/cache_budget.h"

namespace dicedare {

Picture& Picture::fill(const Box& b, float radius, Color c) {
  if (c.a > 0 && b.w > 0 && b.h > 0) layers_.push_back({Kind::Fill, b, radius, 0, c});
  return *this;
}

Picture& Picture::ring(const Box& b, float radius, float width, Color c) {
  if (c.a > 0 && b.w > 0 && b.h > 0 && width > 0)
    layers_.push_back({Kind::Ring, b, radius, width, c});
  return *this;
}

Picture& Picture::shadow(const Box& b, float radius, float blur, Color c) {
  if (c.a > 0 && b.w > 0 && b.h > 0) layers_.push_back({Kind::Shadow, b, radius, blur, c});
  return *this;
}

Picture& Picture::polygon(std::vector<SDL_FPoint> points, Color c) {
  if (c.a > 0 && points.size() >= 3) {
    Layer l{Kind::Polygon, {}, 0, 0, c};
    l.points = std::move(points);
    layers_.push_back(std::move(l));
  }
  return *this;
}

Picture& Picture::glyph(const Box& b, std::string text, float size, bool bold, Color c) {
  if (c.a > 0 && !text.empty() && size > 0) {
    Layer l{Kind::Glyph, b, 0, size, c, bold};
    l.text = std::move(text);
    layers_.push_back(std::move(l));
  }
  return *this;
}

namespace {

float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

float smoothstep(float e0, float e1, float x) {
  const float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Signed distance in pixels from a point to a rounded rectangle (negative inside).
struct RoundedBox {
  float cx, cy, hw, hh, r;
  float distance(float x, float y) const {
    const float qx = std::abs(x - cx) - (hw - r), qy = std::abs(y - cy) - (hh - r);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
           r;
  }
};

bool inside(const std::vector<SDL_FPoint>& poly, float x, float y) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const SDL_FPoint a = poly[i], b = poly[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// Premultiplied colour, composed front over back.
struct Canvas4 {
  int w, h;
  std::vector<float> px;  // r, g, b, a per pixel
  void over(int x, int y, Color c, float coverage) {
    const float a = coverage * c.a / 255.0f;
    if (a <= 0) return;
    float* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
    const float keep = 1 - a;
    p[0] = c.r / 255.0f * a + p[0] * keep;
    p[1] = c.g / 255.0f * a + p[1] * keep;
    p[2] = c.b / 255.0f * a + p[2] * keep;
    p[3] = a + p[3] * keep;
  }
};

template <class T>
void append(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

PictureCache::Entry PictureCache::bake(const Picture& p, float s) {
  Entry e;
  // Glyph layers first: their size is known only once they are rasterised.
  std::vector<SurfacePtr> masks(p.layers_.size());
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  auto grow = [&](float ax, float ay, float bx, float by) {
    x0 = std::min(x0, ax);
    y0 = std::min(y0, ay);
    x1 = std::max(x1, bx);
    y1 = std::max(y1, by);
  };
  for (std::size_t i = 0; i < p.layers_.size(); ++i) {
    const auto& l = p.layers_[i];
    const Box b{l.box.x * s, l.box.y * s, l.box.w * s, l.box.h * s};
    switch (l.kind) {
      case Picture::Kind::Fill:
      case Picture::Kind::Ring: grow(b.x, b.y, b.x + b.w, b.y + b.h); break;
      case Picture::Kind::Shadow: {
        const float blur = l.param * s + 1;
        grow(b.x - blur, b.y - blur, b.x + b.w + blur, b.y + b.h + blur);
        break;
      }
      case Picture::Kind::Polygon:
        for (SDL_FPoint pt : l.points) grow(pt.x * s, pt.y * s, pt.x * s, pt.y * s);
        break;
      case Picture::Kind::Glyph:
        masks[i] =
            glyphs_
                ? glyphs_(l.text, std::max(1, static_cast<int>(std::lround(l.param * s))), l.bold)
                : nullptr;
        if (masks[i]) {
          const float gx = std::round(b.cx() - masks[i]->w / 2.0f);
          const float gy = std::round(b.cy() - masks[i]->h / 2.0f);
          grow(gx, gy, gx + masks[i]->w, gy + masks[i]->h);
        }
        break;
    }
  }
  if (!(x1 > x0 && y1 > y0)) return e;
  e.x = static_cast<int>(std::floor(x0));
  e.y = static_cast<int>(std::floor(y0));
  e.w = static_cast<int>(std::ceil(x1)) - e.x;
  e.h = static_cast<int>(std::ceil(y1)) - e.y;
  Canvas4 c{e.w, e.h, std::vector<float>(static_cast<std::size_t>(e.w) * e.h * 4, 0.0f)};

  for (std::size_t i = 0; i < p.layers_.size(); ++i) {
    const auto& l = p.layers_[i];
    const Box b{l.box.x * s - e.x, l.box.y * s - e.y, l.box.w * s, l.box.h * s};
    if (l.kind == Picture::Kind::Glyph) {
      SDL_Surface* m = masks[i].get();
      if (!m) continue;
      const int gx = static_cast<int>(std::round(b.cx() - m->w / 2.0f));
      const int gy = static_cast<int>(std::round(b.cy() - m->h / 2.0f));
      SDL_LockSurface(m);
      for (int y = std::max(0, -gy); y < m->h && y + gy < e.h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(m->pixels) + y * m->pitch);
        for (int x = std::max(0, -gx); x < m->w && x + gx < e.w; ++x)
          c.over(x + gx, y + gy, l.colour, (row[x] >> 24) / 255.0f);
      }
      SDL_UnlockSurface(m);
      continue;
    }
    if (l.kind == Picture::Kind::Polygon) {
      std::vector<SDL_FPoint> poly;
      float px0 = INFINITY, py0 = INFINITY, px1 = -INFINITY, py1 = -INFINITY;
      for (SDL_FPoint pt : l.points) {
        poly.push_back({pt.x * s - e.x, pt.y * s - e.y});
        px0 = std::min(px0, poly.back().x);
        py0 = std::min(py0, poly.back().y);
        px1 = std::max(px1, poly.back().x);
        py1 = std::max(py1, poly.back().y);
      }
      // Four by four samples a pixel give smooth enough edges.
      for (int y = std::max(0, int(py0)); y < std::min(e.h, int(std::ceil(py1)) + 1); ++y)
        for (int x = std::max(0, int(px0)); x < std::min(e.w, int(std::ceil(px1)) + 1); ++x) {
          int hits = 0;
          for (int sy = 0; sy < 4; ++sy)
            for (int sx = 0; sx < 4; ++sx)
              hits += inside(poly, x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4) ? 1 : 0;
          if (hits) c.over(x, y, l.colour, hits / 16.0f);
        }
      continue;
    }
    const float half = std::min(b.w, b.h) / 2;
    const RoundedBox shape{b.cx(), b.cy(), b.w / 2, b.h / 2, std::clamp(l.radius * s, 0.0f, half)};
    const float reach = l.kind == Picture::Kind::Shadow ? l.param * s + 1 : 1;
    const int ya = std::max(0, int(b.y - reach)),
              yb = std::min(e.h, int(std::ceil(b.y + b.h + reach)));
    const int xa = std::max(0, int(b.x - reach)),
              xb = std::min(e.w, int(std::ceil(b.x + b.w + reach)));
    const float width = l.param * s, blur = l.param * s;
    for (int y = ya; y < yb; ++y)
      for (int x = xa; x < xb; ++x) {
        const float d = shape.distance(x + 0.5f, y + 0.5f);
        float cover = 0;
        switch (l.kind) {
          case Picture::Kind::Fill: cover = clamp01(0.5f - d); break;
          case Picture::Kind::Ring: cover = clamp01(0.5f - d) * clamp01(d + width + 0.5f); break;
          case Picture::Kind::Shadow:
            cover = blur > 0 ? 1 - smoothstep(-blur, blur, d) : clamp01(0.5f - d);
            break;
          default: break;
        }
        if (cover > 0) c.over(x, y, l.colour, cover);
      }
  }

  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, e.w, e.h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) return e;
  for (int y = 0; y < e.h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < e.w; ++x) {
      const float* q = &c.px[(static_cast<std::size_t>(y) * e.w + x) * 4];
      const float a = q[3];
      auto channel = [a](float v) {
        return static_cast<Uint32>(std::lround(std::clamp(a > 0 ? v / a : 0.0f, 0.0f, 1.0f) * 255));
      };
      row[x] = static_cast<Uint32>(std::lround(clamp01(a) * 255)) << 24 | channel(q[0]) << 16 |
               channel(q[1]) << 8 | channel(q[2]);
    }
  }
  e.texture.reset(SDL_CreateTextureFromSurface(renderer_, out.get()));
  if (e.texture) SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
  ++baked_;
  return e;
}

void PictureCache::draw(const Picture& p, float x, float y, float scale) {
  if (p.empty() || scale <= 0) return;
  key_.clear();
  append(key_, scale);
  for (const auto& l : p.layers_) {
    append(key_, l.kind);
    append(key_, l.box);
    append(key_, l.radius);
    append(key_, l.param);
    append(key_, l.colour);
    append(key_, l.bold);
    for (SDL_FPoint pt : l.points) append(key_, pt);
    key_.append(l.text);
    key_.push_back('\0');
  }
  auto it = cache_.find(key_);
  if (it == cache_.end()) {
    it = cache_.emplace(key_, bake(p, scale)).first;
    it->second.bytes = static_cast<std::size_t>(it->second.w) * it->second.h * 4;
    bytes_ += it->second.bytes;
  }
  Entry& e = it->second;
  e.last_used = frame_;
  if (!e.texture) return;
  SDL_Rect dst{static_cast<int>(std::lround(x)) + e.x, static_cast<int>(std::lround(y)) + e.y, e.w,
               e.h};
  SDL_RenderCopy(renderer_, e.texture.get(), nullptr, &dst);
}

void PictureCache::end_frame() {
  trim_to_budget(cache_, bytes_, budget_, frame_);
  ++frame_;
}

SurfacePtr make_backdrop(int w, int h, Color base) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!s) return s;
  const Color top = lighten(base, 0.16f), bottom = darken(base, 0.35f);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    const Color line = mix(top, bottom, float(y) / std::max(1, h - 1));
    for (int x = 0; x < w; ++x) {
      // A soft glow above the middle of the scene.
      const float dx = (x - w * 0.5f) / w, dy = (y - h * 0.3f) / h;
      const float glow = 0.10f * std::max(0.0f, 1 - 2.2f * std::sqrt(dx * dx + dy * dy));
      const Color c = lighten(line, glow);
      row[x] = 0xff000000u | Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
    }
  }
  // Faint confetti, always in the same places relative to the scene.
  static constexpr Color party[] = {{255, 196, 61, 255},
                                    {255, 94, 122, 255},
                                    {84, 214, 255, 255},
                                    {134, 230, 120, 255},
                                    {190, 140, 255, 255}};
  std::uint32_t seed = 0x2545f491u;
  auto next = [&seed] {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    return (seed & 0xffffff) / float(0x1000000);
  };
  const float unit = std::min(w, h) / 720.0f;
  for (int i = 0; i < 40; ++i) {
    const float cx = next() * w, cy = next() * h, r = (3 + next() * 6) * unit;
    const Color dot = party[i % 5];
    for (int y = std::max(0, int(cy - r - 1)); y <= std::min(h - 1, int(cy + r + 1)); ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
      for (int x = std::max(0, int(cx - r - 1)); x <= std::min(w - 1, int(cx + r + 1)); ++x) {
        const float cover = clamp01(r - std::hypot(x + 0.5f - cx, y + 0.5f - cy) + 0.5f);
        if (cover <= 0) continue;
        const Color under{Uint8(row[x] >> 16), Uint8(row[x] >> 8), Uint8(row[x]), 255};
        const Color c = mix(under, dot, 0.13f * cover);
        row[x] = 0xff000000u | Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
      }
    }
  }
  return s;
}

}  // namespace dicedare
