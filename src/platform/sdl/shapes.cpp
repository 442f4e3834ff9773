#include "platform/sdl/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/sdl/cache_budget.h"

namespace dicedare {

std::vector<std::unique_ptr<Picture::LayerList>>& Picture::spare_layers() {
  thread_local std::vector<std::unique_ptr<LayerList>> spare;
  return spare;
}

Picture::LayerList& Picture::take_layers() {
  auto& spare = spare_layers();
  if (spare.empty()) return *new LayerList;
  LayerList* list = spare.back().release();
  spare.pop_back();
  return *list;
}

Picture::Picture() : layers_(take_layers()) {}

Picture::Picture(Picture&& other) noexcept : layers_(take_layers()) {
  std::swap(layers_.slots, other.layers_.slots);
  std::swap(layers_.count, other.layers_.count);
}

Picture::~Picture() {
  layers_.count = 0;
  spare_layers().emplace_back(&layers_);
}

Picture::Layer& Picture::add(Kind kind, const Box& b, float radius, float param, Color c) {
  if (layers_.count == layers_.slots.size()) layers_.slots.emplace_back();
  Layer& l = layers_.slots[layers_.count++];
  l.kind = kind;
  l.box = b;
  l.radius = radius;
  l.param = param;
  l.colour = c;
  l.bold = false;
  l.points.clear();
  l.text.clear();
  return l;
}

Picture& Picture::fill(const Box& b, float radius, Color c) {
  if (c.a > 0 && b.w > 0 && b.h > 0) add(Kind::Fill, b, radius, 0, c);
  return *this;
}

Picture& Picture::ring(const Box& b, float radius, float width, Color c) {
  if (c.a > 0 && b.w > 0 && b.h > 0 && width > 0) add(Kind::Ring, b, radius, width, c);
  return *this;
}

Picture& Picture::shadow(const Box& b, float radius, float blur, Color c) {
  if (c.a > 0 && b.w > 0 && b.h > 0) add(Kind::Shadow, b, radius, blur, c);
  return *this;
}

Picture& Picture::polygon(std::initializer_list<SDL_FPoint> points, Color c) {
  if (c.a > 0 && points.size() >= 3) add(Kind::Polygon, {}, 0, 0, c).points.assign(points);
  return *this;
}

Picture& Picture::glyph(const Box& b, std::string_view text, float size, bool bold, Color c) {
  if (c.a > 0 && !text.empty() && size > 0) {
    Layer& l = add(Kind::Glyph, b, 0, size, c);
    l.bold = bold;
    l.text.assign(text);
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
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
  }
};

// The kinds of layer, as laid down.
enum class Shape : std::uint8_t { Fill, Ring, Shadow, Polygon, Glyph };

}  // namespace

// A layer in picture pixels, with the rows and columns it may touch.
struct PreparedLayer {
  Shape kind = Shape::Fill;
  Color colour;
  int xa = 0, xb = 0, ya = 0, yb = 0;
  RoundedBox shape{};
  float param = 0;  // ring width or shadow blur, in pixels
  std::vector<SDL_FPoint> poly;
  SDL_Surface* mask = nullptr;  // locked while the picture is composed
  int gx = 0, gy = 0;
};

namespace {

// Coverage of a pixel whose centre lies `d` from the edge of a rounded box.
float coverage(Shape kind, float d, float param) {
  switch (kind) {
    case Shape::Fill: return clamp01(0.5f - d);
    case Shape::Ring: return clamp01(0.5f - d) * clamp01(d + param + 0.5f);
    case Shape::Shadow: return param > 0 ? 1 - smoothstep(-param, param, d) : clamp01(0.5f - d);
    default: return 0;
  }
}

// The depth inside a rounded box beyond which that coverage stays the same.
float saturation(Shape kind, float param) {
  switch (kind) {
    case Shape::Ring: return param + 0.5f;
    case Shape::Shadow: return param > 0 ? param : 0.5f;
    default: return 0.5f;
  }
}

// One row of the picture: premultiplied colour, composed front over back.
struct Row {
  explicit Row(int width)
      : w(width), px(static_cast<std::size_t>(width) * 4), hits(static_cast<std::size_t>(width)) {}
  int w;
  std::vector<float> px;  // r, g, b, a per pixel
  std::vector<int> hits;  // samples inside a polygon, per pixel
  std::vector<float> crossings;

  void clear() { std::fill(px.begin(), px.end(), 0.0f); }
  void over(int x, Color c, float cover) {
    const float a = cover * c.a / 255.0f;
    if (a <= 0) return;
    float* p = &px[static_cast<std::size_t>(x) * 4];
    const float keep = 1 - a;
    p[0] = c.r / 255.0f * a + p[0] * keep;
    p[1] = c.g / 255.0f * a + p[1] * keep;
    p[2] = c.b / 255.0f * a + p[2] * keep;
    p[3] = a + p[3] * keep;
  }
  // The same coverage over the pixels [xa, xb).
  void span(int xa, int xb, Color c, float cover) {
    const float a = cover * c.a / 255.0f;
    if (a <= 0 || xa >= xb) return;
    const float r = c.r / 255.0f * a, g = c.g / 255.0f * a, b = c.b / 255.0f * a;
    float* p = &px[static_cast<std::size_t>(xa) * 4];
    float* const end = &px[static_cast<std::size_t>(xb) * 4];
    if (a >= 1) {
      for (; p != end; p += 4) {
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = 1;
      }
      return;
    }
    const float keep = 1 - a;
    for (; p != end; p += 4) {
      p[0] = r + p[0] * keep;
      p[1] = g + p[1] * keep;
      p[2] = b + p[2] * keep;
      p[3] = a + p[3] * keep;
    }
  }
  // Straight ARGB. Runs of the same colour, as in flat interiors, are converted once.
  void store(Uint32* out) const {
    const float* q = px.data();
    float last[4] = {0, 0, 0, 0};
    Uint32 last_out = 0;
    for (int x = 0; x < w; ++x, q += 4) {
      if (q[0] == last[0] && q[1] == last[1] && q[2] == last[2] && q[3] == last[3]) {
        out[x] = last_out;
        continue;
      }
      std::copy(q, q + 4, last);
      const float a = q[3];
      if (a <= 0) {
        out[x] = last_out = 0;
        continue;
      }
      const float k = 255 / a;
      auto channel = [k](float v) {
        return static_cast<Uint32>(std::clamp(v * k, 0.0f, 255.0f) + 0.5f);
      };
      out[x] = last_out = static_cast<Uint32>(std::min(a, 1.0f) * 255 + 0.5f) << 24 |
                          channel(q[0]) << 16 | channel(q[1]) << 8 | channel(q[2]);
    }
  }
};

// Lays one layer's part of row y down.
void lay_row(const PreparedLayer& q, int y, Row& row) {
  switch (q.kind) {
    case Shape::Glyph: {
      const auto* m = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(q.mask->pixels) +
                                                      (y - q.gy) * q.mask->pitch);
      for (int x = q.xa; x < q.xb; ++x) {
        const Uint32 a = m[x - q.gx] >> 24;
        if (a) row.over(x, q.colour, a / 255.0f);
      }
      return;
    }
    case Shape::Polygon: {
      // Four by four samples a pixel give smooth enough edges (even-odd rule).
      std::fill(row.hits.begin() + q.xa, row.hits.begin() + q.xb, 0);
      const auto& poly = q.poly;
      for (int sy = 0; sy < 4; ++sy) {
        const float sample_y = y + (sy + 0.5f) / 4;
        row.crossings.clear();
        for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
          const SDL_FPoint a = poly[i], b = poly[j];
          if ((a.y > sample_y) != (b.y > sample_y))
            row.crossings.push_back((b.x - a.x) * (sample_y - a.y) / (b.y - a.y) + a.x);
        }
        std::sort(row.crossings.begin(), row.crossings.end());
        for (std::size_t k = 0; k + 1 < row.crossings.size(); k += 2) {
          // Samples (j + 0.5) / 4 in [crossings[k], crossings[k + 1]).
          const int ja = std::max(4 * q.xa, int(std::ceil(4 * row.crossings[k] - 0.5f)));
          const int jb = std::min(4 * q.xb, int(std::ceil(4 * row.crossings[k + 1] - 0.5f)));
          for (int j = ja; j < jb; ++j) ++row.hits[static_cast<std::size_t>(j >> 2)];
        }
      }
      for (int x = q.xa; x < q.xb; ++x)
        if (int h = row.hits[static_cast<std::size_t>(x)]) row.over(x, q.colour, h / 16.0f);
      return;
    }
    default: break;
  }
  const RoundedBox& sh = q.shape;
  const float py = y + 0.5f;
  // Two runs of pixels in the middle of the row share one coverage: where the centre of a
  // pixel lies within `flat` of the middle, its distance to the edge is the row's own; within
  // `inner`, it lies deeper than `depth`, where the coverage no longer changes.
  const float qy = std::abs(py - sh.cy) - (sh.hh - sh.r);
  const float flat = sh.hw - sh.r + std::min(qy, 0.0f);
  const float depth = saturation(q.kind, q.param);
  const float ihw = sh.hw - depth, ihh = sh.hh - depth, ir = std::max(sh.r - depth, 0.0f);
  const float ay = std::abs(py - sh.cy);
  float inner = -1;
  if (ihw > 0 && ay <= ihh) {
    const float t = ay - (ihh - ir);
    inner = (t <= 0 ? ihw : ihw - ir + std::sqrt(std::max(ir * ir - t * t, 0.0f))) - 1e-3f;
  }
  const bool deep = inner >= flat;
  const float middle = deep ? inner : flat;
  int ma = q.xb, mb = q.xb;
  if (middle >= 0) {
    ma = std::clamp(int(std::ceil(sh.cx - middle - 0.5f)), q.xa, q.xb);
    mb = std::clamp(int(std::floor(sh.cx + middle - 0.5f)) + 1, ma, q.xb);
  }
  auto edge = [&](int xa, int xb) {
    for (int x = xa; x < xb; ++x) {
      const float c = coverage(q.kind, sh.distance(x + 0.5f, py), q.param);
      if (c > 0) row.over(x, q.colour, c);
    }
  };
  edge(q.xa, ma);
  row.span(ma, mb, q.colour, coverage(q.kind, deep ? -depth : qy - sh.r, q.param));
  edge(mb, q.xb);
}

// The longest run of columns (with `rows`, of rows) over which no layer changes, as
// [first, first + length). A rounded box is the same along the straight part of its sides,
// from where its corners end, as long as its edge lies deep enough away that the coverage no
// longer changes; outside its reach it adds nothing anywhere. Polygons and glyphs change
// everywhere they reach.
struct Run {
  int first = 0, length = 0;
};

Run flat_run(const std::vector<PreparedLayer>& layers, int size, bool rows) {
  std::vector<char> varies(static_cast<std::size_t>(size), 0);
  auto mark = [&](int a, int b) {
    for (int i = std::max(0, a); i < std::min(size, b); ++i)
      varies[static_cast<std::size_t>(i)] = 1;
  };
  for (const PreparedLayer& q : layers) {
    const int lo = rows ? q.ya : q.xa, hi = rows ? q.yb : q.xb;
    if (q.kind == Shape::Polygon || q.kind == Shape::Glyph) {
      mark(lo - 1, hi + 1);
      continue;
    }
    const RoundedBox& b = q.shape;
    const float centre = rows ? b.cy : b.cx, half = rows ? b.hh : b.hw, other = rows ? b.hw : b.hh;
    // Pixel centres within `reach` of the middle see the same coverage; one pixel is kept
    // spare on each side against rounding.
    const float reach =
        std::min(half - b.r, half - std::min(saturation(q.kind, q.param), other)) - 1;
    for (int i = std::max(0, lo); i < std::min(size, hi); ++i)
      if (!(std::abs(i + 0.5f - centre) <= reach)) varies[static_cast<std::size_t>(i)] = 1;
  }
  Run best, now;
  for (int i = 0; i <= size; ++i) {
    if (i < size && !varies[static_cast<std::size_t>(i)]) {
      if (now.length++ == 0) now.first = i;
      continue;
    }
    if (now.length > best.length) best = now;
    now = {};
  }
  return best;
}

// Takes `cut` pixels out of the picture just after `at`, which lies in a flat run: the layers
// beyond it move back, the ones across it lose as much of their length.
void take_out(std::vector<PreparedLayer>& layers, int at, int cut, bool rows) {
  for (PreparedLayer& q : layers) {
    int& lo = rows ? q.ya : q.xa;
    int& hi = rows ? q.yb : q.xb;
    if (hi <= at) continue;
    const bool beyond = lo > at;
    if (beyond) lo -= cut;
    hi -= cut;
    switch (q.kind) {
      case Shape::Glyph: (rows ? q.gy : q.gx) -= beyond ? cut : 0; break;
      case Shape::Polygon:
        if (beyond)
          for (SDL_FPoint& pt : q.poly) (rows ? pt.y : pt.x) -= static_cast<float>(cut);
        break;
      default:
        if (beyond) {
          (rows ? q.shape.cy : q.shape.cx) -= static_cast<float>(cut);
        } else {
          (rows ? q.shape.cy : q.shape.cx) -= cut / 2.0f;
          (rows ? q.shape.hh : q.shape.hw) -= cut / 2.0f;
        }
        break;
    }
  }
}

template <class T>
void append(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

PictureCache::Entry PictureCache::bake(const Picture& p, float s) {
  Entry e;
  // Glyph layers first: their size is known only once they are rasterised.
  const std::vector<SurfacePtr> masks = glyph_masks(p, s);
  if (!place(p, s, masks, e)) return e;
  std::vector<PreparedLayer> layers = prepare_layers(p, s, masks, e);
  if (collapse_) collapse_flat_runs(layers, e);
  compose(layers, e);
  for (const PreparedLayer& q : layers)
    if (q.mask) SDL_UnlockSurface(q.mask);
  ++baked_;
  return e;
}

std::vector<SurfacePtr> PictureCache::glyph_masks(const Picture& p, float s) const {
  std::vector<SurfacePtr> masks(p.layers_.size());
  if (!glyphs_) return masks;
  for (std::size_t i = 0; i < p.layers_.size(); ++i) {
    const auto& l = p.layers_[i];
    if (l.kind == Picture::Kind::Glyph)
      masks[i] = glyphs_(l.text, std::max(1, static_cast<int>(std::lround(l.param * s))), l.bold);
  }
  return masks;
}

bool PictureCache::place(const Picture& p, float s, const std::vector<SurfacePtr>& masks,
                         Entry& e) {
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
        if (masks[i]) {
          const float gx = std::round(b.cx() - masks[i]->w / 2.0f);
          const float gy = std::round(b.cy() - masks[i]->h / 2.0f);
          grow(gx, gy, gx + masks[i]->w, gy + masks[i]->h);
        }
        break;
    }
  }
  if (!(x1 > x0 && y1 > y0)) return false;
  e.x = static_cast<int>(std::floor(x0));
  e.y = static_cast<int>(std::floor(y0));
  e.w = static_cast<int>(std::ceil(x1)) - e.x;
  e.h = static_cast<int>(std::ceil(y1)) - e.y;
  return true;
}

// Every layer in picture pixels, ready to be laid down one row at a time; the glyph masks of
// those kept are locked.
std::vector<PreparedLayer> PictureCache::prepare_layers(const Picture& p, float s,
                                                        const std::vector<SurfacePtr>& masks,
                                                        const Entry& e) {
  std::vector<PreparedLayer> layers;
  layers.reserve(p.layers_.size());
  for (std::size_t i = 0; i < p.layers_.size(); ++i) {
    const auto& l = p.layers_[i];
    const Box b{l.box.x * s - e.x, l.box.y * s - e.y, l.box.w * s, l.box.h * s};
    PreparedLayer q;
    switch (l.kind) {
      case Picture::Kind::Fill: q.kind = Shape::Fill; break;
      case Picture::Kind::Ring: q.kind = Shape::Ring; break;
      case Picture::Kind::Shadow: q.kind = Shape::Shadow; break;
      case Picture::Kind::Polygon: q.kind = Shape::Polygon; break;
      case Picture::Kind::Glyph: q.kind = Shape::Glyph; break;
    }
    q.colour = l.colour;
    if (l.kind == Picture::Kind::Glyph) {
      q.mask = masks[i].get();
      if (!q.mask) continue;
      q.gx = static_cast<int>(std::round(b.cx() - q.mask->w / 2.0f));
      q.gy = static_cast<int>(std::round(b.cy() - q.mask->h / 2.0f));
      q.ya = std::max(0, q.gy);
      q.yb = std::min(e.h, q.gy + q.mask->h);
      q.xa = std::max(0, q.gx);
      q.xb = std::min(e.w, q.gx + q.mask->w);
      SDL_LockSurface(q.mask);
    } else if (l.kind == Picture::Kind::Polygon) {
      float px0 = INFINITY, py0 = INFINITY, px1 = -INFINITY, py1 = -INFINITY;
      for (SDL_FPoint pt : l.points) {
        q.poly.push_back({pt.x * s - e.x, pt.y * s - e.y});
        px0 = std::min(px0, q.poly.back().x);
        py0 = std::min(py0, q.poly.back().y);
        px1 = std::max(px1, q.poly.back().x);
        py1 = std::max(py1, q.poly.back().y);
      }
      q.ya = std::max(0, int(py0));
      q.yb = std::min(e.h, int(std::ceil(py1)) + 1);
      q.xa = std::max(0, int(px0));
      q.xb = std::min(e.w, int(std::ceil(px1)) + 1);
    } else {
      const float half = std::min(b.w, b.h) / 2;
      q.shape = {b.cx(), b.cy(), b.w / 2, b.h / 2, std::clamp(l.radius * s, 0.0f, half)};
      const float reach = l.kind == Picture::Kind::Shadow ? l.param * s + 1 : 1;
      q.ya = std::max(0, int(b.y - reach));
      q.yb = std::min(e.h, int(std::ceil(b.y + b.h + reach)));
      q.xa = std::max(0, int(b.x - reach));
      q.xb = std::min(e.w, int(std::ceil(b.x + b.w + reach)));
      q.param = l.param * s;
    }
    if (q.ya < q.yb && q.xa < q.xb)
      layers.push_back(std::move(q));
    else if (q.mask)
      SDL_UnlockSurface(q.mask);
  }
  return layers;
}

// A long flat stretch across the picture, as in the middle of a panel, is composed and kept
// in part: the texture then holds little more than the edges.
void PictureCache::collapse_flat_runs(std::vector<PreparedLayer>& layers, Entry& e) {
  if (const Run c = flat_run(layers, e.w, false); c.length >= 2 * flat_keep) {
    e.cut_x = c.first;
    e.more_x = c.length - flat_keep;
    take_out(layers, e.cut_x + flat_keep - 1, e.more_x, false);
  }
  if (const Run r = flat_run(layers, e.h, true); r.length >= 2 * flat_keep) {
    e.cut_y = r.first;
    e.more_y = r.length - flat_keep;
    take_out(layers, e.cut_y + flat_keep - 1, e.more_y, true);
  }
}

// The picture is composed a row at a time and handed over to its texture in bands of rows.
void PictureCache::compose(const std::vector<PreparedLayer>& layers, Entry& e) {
  const int tw = e.w - e.more_x, th = e.h - e.more_y;
  e.bytes = static_cast<std::size_t>(tw) * th * 4;
  e.texture.reset(
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th));
  if (!e.texture) return;
  Row row(tw);
  const int band = std::clamp((64 << 10) / (tw * 4), 1, th);
  std::vector<Uint32> out(static_cast<std::size_t>(tw) * band);
  std::vector<float> previous;  // the row above, as composed
  for (int top = 0; top < th; top += band) {
    const int rows = std::min(band, th - top);
    for (int r = 0; r < rows; ++r) {
      const int y = top + r;
      row.clear();
      for (const PreparedLayer& q : layers)
        if (y >= q.ya && y < q.yb) lay_row(q, y, row);
      Uint32* line = &out[static_cast<std::size_t>(r) * tw];
      if (y > 0 &&
          std::memcmp(row.px.data(), previous.data(), row.px.size() * sizeof(float)) == 0) {
        // Every band but the last is full, so the row above is still in the buffer.
        const Uint32* above = &out[static_cast<std::size_t>(r > 0 ? r - 1 : band - 1) * tw];
        std::copy(above, above + tw, line);
      } else {
        row.store(line);
      }
      if (y == e.cut_y) e.centre = line[e.cut_x];
      std::swap(row.px, previous);
      row.px.resize(previous.size());
    }
    const SDL_Rect area{0, top, tw, rows};
    SDL_UpdateTexture(e.texture.get(), &area, out.data(), tw * 4);
  }
  SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
}

SDL_Rect PictureCache::draw(const Picture& p, float x, float y, float scale) {
  if (p.empty() || scale <= 0) return {};
  if (p.layers_.size() == 1) {
    // An opaque rectangle on whole pixels looks the same filled directly, with no picture.
    const auto& l = p.layers_.front();
    const float bx = l.box.x * scale, by = l.box.y * scale, bw = l.box.w * scale,
                bh = l.box.h * scale;
    auto whole = [](float v) { return v == std::floor(v) && std::abs(v) < (1 << 24); };
    if (l.kind == Picture::Kind::Fill && l.colour.a == 255 && l.radius * scale <= 0 && whole(bx) &&
        whole(by) && whole(bw) && whole(bh)) {
      const SDL_Rect r{static_cast<int>(std::lround(x)) + int(bx),
                       static_cast<int>(std::lround(y)) + int(by), int(bw), int(bh)};
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, l.colour.r, l.colour.g, l.colour.b, 255);
      SDL_RenderFillRect(renderer_, &r);
      return r;
    }
  }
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
    bytes_ += it->second.bytes;
  }
  Entry& e = it->second;
  e.last_used = frame_;
  if (!e.texture) return {};
  const int at_x = static_cast<int>(std::lround(x)) + e.x,
            at_y = static_cast<int>(std::lround(y)) + e.y;
  if (e.more_x || e.more_y) {
    draw_collapsed(e, at_x, at_y);
    return {at_x, at_y, e.w, e.h};
  }
  SDL_Rect dst{at_x, at_y, e.w, e.h};
  SDL_RenderCopy(renderer_, e.texture.get(), nullptr, &dst);
  return dst;
}

void PictureCache::draw_collapsed(const Entry& e, int x, int y) {
  // Along each axis: what comes before the flat run, the run in copies of its kept part, what
  // comes after it. Copies at the texture's own size keep the renderer on its fastest path.
  auto pieces = [](int cut, int more, int size, std::vector<Piece>& out) {
    out.clear();
    if (!more) {
      out.push_back({0, size, 0});
      return;
    }
    const int run = more + flat_keep;
    out.push_back({0, cut, 0});
    for (int done = 0; done < run; done += flat_keep)
      out.push_back({cut, std::min(flat_keep, run - done), cut + done});
    out.push_back({cut + flat_keep, size - cut - run, cut + run});
  };
  pieces(e.cut_x, e.more_x, e.w, columns_);
  pieces(e.cut_y, e.more_y, e.h, rows_);
  const bool plain_middle = e.more_x && e.more_y;
  const Uint32 middle_alpha = e.centre >> 24;
  if (plain_middle && middle_alpha > 0) {
    // The middle is one plain fill, far cheaper than a copy laid tile by tile.
    const SDL_Rect middle{x + e.cut_x, y + e.cut_y, e.more_x + flat_keep, e.more_y + flat_keep};
    SDL_SetRenderDrawBlendMode(renderer_,
                               middle_alpha == 0xff ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Uint8(e.centre >> 16), Uint8(e.centre >> 8), Uint8(e.centre),
                           Uint8(middle_alpha));
    SDL_RenderFillRect(renderer_, &middle);
  }
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      const Piece& pc = columns_[c];
      const Piece& pr = rows_[r];
      if (pc.length <= 0 || pr.length <= 0) continue;
      const bool middle =
          plain_middle && c > 0 && c + 1 < columns_.size() && r > 0 && r + 1 < rows_.size();
      if (middle) continue;  // filled above, or empty
      const SDL_Rect src{pc.from, pr.from, pc.length, pr.length};
      const SDL_Rect dst{x + pc.to, y + pr.to, pc.length, pr.length};
      SDL_RenderCopy(renderer_, e.texture.get(), &src, &dst);
    }
  }
}

void PictureCache::end_frame() {
  trim_to_budget(cache_, bytes_, budget_, frame_);
  ++frame_;
}

void paint_backdrop(Uint32* pixels, int pitch, int w, int h, int y0, int rows, Color base) {
  const Color top = lighten(base, 0.16f), bottom = darken(base, 0.35f);
  // A soft glow above the middle of the scene, out to a radius of 1 / 2.2 of the scene.
  const float reach = 1 / 2.2f;
  std::vector<float> dx2(static_cast<std::size_t>(w));
  for (int x = 0; x < w; ++x) {
    const float dx = (x - w * 0.5f) / w;
    dx2[static_cast<std::size_t>(x)] = dx * dx;
  }
  for (int y = y0; y < y0 + rows; ++y) {
    auto* row = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(pixels) + (y - y0) * pitch);
    const Color line = mix(top, bottom, float(y) / std::max(1, h - 1));
    const Uint32 plain = 0xff000000u | Uint32(line.r) << 16 | Uint32(line.g) << 8 | line.b;
    const float dy = (y - h * 0.3f) / h, dy2 = dy * dy;
    if (dy2 >= reach * reach) {
      std::fill(row, row + w, plain);
      continue;
    }
    // Columns [xa, xb) lie within the glow.
    const float half = std::sqrt(reach * reach - dy2) * w;
    const int xa = std::clamp(int(w * 0.5f - half) - 1, 0, w);
    const int xb = std::clamp(int(std::ceil(w * 0.5f + half)) + 1, xa, w);
    std::fill(row, row + xa, plain);
    std::fill(row + xb, row + w, plain);
    const float lr = line.r, lg = line.g, lb = line.b;
    // With an even width the glow is the same in columns x and w - x.
    const int computed = w % 2 == 0 ? std::min(xb, w / 2 + 1) : xb;
    for (int x = xa; x < computed; ++x) {
      const float glow = 0.10f * std::max(0.0f, 1 - 2.2f * std::sqrt(dx2[std::size_t(x)] + dy2));
      auto up = [glow](float v) { return Uint32(v + (255 - v) * glow + 0.5f); };
      row[x] = 0xff000000u | up(lr) << 16 | up(lg) << 8 | up(lb);
    }
    for (int x = computed; x < xb; ++x) row[x] = row[w - x];
  }
}

void paint_confetti(Uint32* pixels, int pitch, int w, int h, int y0, int rows) {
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
    const int ya = std::max(y0, int(cy - r - 1)),
              yb = std::min({h - 1, y0 + rows - 1, int(cy + r + 1)});
    for (int y = ya; y <= yb; ++y) {
      auto* row = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(pixels) + (y - y0) * pitch);
      for (int x = std::max(0, int(cx - r - 1)); x <= std::min(w - 1, int(cx + r + 1)); ++x) {
        const float ex = x + 0.5f - cx, ey = y + 0.5f - cy;
        const float cover = clamp01(r - std::sqrt(ex * ex + ey * ey) + 0.5f);
        if (cover <= 0) continue;
        const Color under{Uint8(row[x] >> 16), Uint8(row[x] >> 8), Uint8(row[x]), 255};
        const Color c = mix(under, dot, 0.13f * cover);
        row[x] = 0xff000000u | Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
      }
    }
  }
}

}  // namespace dicedare
