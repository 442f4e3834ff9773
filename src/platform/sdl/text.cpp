#include "platform/sdl/text.h"

#include <hb.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/sdl/bidi.h"
#include "platform/sdl/cache_budget.h"
#include "platform/sdl/text_layout.h"
#include "platform/utf8.h"

namespace dicedare {

struct TextRenderer::Layout {
  std::vector<Span> lines;
  std::vector<int> widths;
  int size = 0;
  int ascent = 0;     // of the tallest face used, from the top of a line to its baseline
  int line_step = 0;  // from one line's top to the next one's
  int w = 0, h = 0;
  bool right_to_left = false;  // the paragraph's direction, from its first strong letter
};

std::size_t TextRenderer::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<std::string>{}(k.text);
  auto packed = [](Color c) {
    return static_cast<int>(static_cast<std::uint32_t>(c.r) << 24 | c.g << 16 | c.b << 8 | c.a);
  };
  for (int v : {k.size, k.wrap_width, k.fit_width, k.fit_height,
                static_cast<int>(k.bold) | static_cast<int>(k.align) << 1, packed(k.color),
                packed(k.shadow), k.shadow_dy})
    h ^= std::hash<int>{}(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return h;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

TextRenderer::~TextRenderer() = default;

int TextRenderer::face_for(char32_t c, bool bold) {
  // A character that no face has is drawn with the first one, as its "missing" box.
  return std::max(0, fonts_.face_for(c, bold));
}

std::vector<TextRenderer::Piece> TextRenderer::pieces(std::string_view line, bool bold,
                                                      bool right_to_left) {
  std::vector<Piece> out;
  for (const BidiRun& run : bidi_runs(line, right_to_left)) {
    const std::string_view part = line.substr(run.span.begin, run.span.end - run.span.begin);
    for (const FaceRun& f : split_runs(
             part, [&](char32_t c) { return joins_previous(c) ? joins_run : face_for(c, bold); })) {
      const Span span{run.span.begin + f.span.begin, run.span.begin + f.span.end};
      if (!fonts_.colour(f.face)) {
        out.push_back({span, f.face, run.level, run.script});
        continue;
      }
      // The spaces among emoji keep the width of the text's spaces, not the emoji face's.
      for (std::size_t at = span.begin; at < span.end;) {
        const bool space = line[at] == ' ';
        std::size_t end = at;
        while (end < span.end && (line[end] == ' ') == space) ++end;
        out.push_back({{at, end}, space ? 0 : f.face, run.level, run.script});
        at = end;
      }
    }
  }
  to_visual_order(out, [](const Piece& p) { return p.level; });
  return out;
}

TTF_Font* TextRenderer::shaped_font(const Piece& piece, bool bold, int size) {
  TTF_Font* font = fonts_.font(piece.face, bold, size);
  if (!font) return nullptr;
  // Shaping follows the piece: right to left on odd levels, in the piece's script (Arabic
  // letters join only when shaped as Arabic).
  TTF_SetFontDirection(font, piece.level % 2 ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  char tag[5] = {};
  hb_tag_to_string(piece.script, tag);
  TTF_SetFontScriptName(font, tag);
  return font;
}

int TextRenderer::advance_of(const Piece& piece, std::string_view line, bool bold, int size,
                             std::string& scratch) {
  TTF_Font* font = shaped_font(piece, bold, size);
  if (!font) return 0;
  scratch.assign(line.substr(piece.span.begin, piece.span.end - piece.span.begin));
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, scratch.c_str(), &w, &h) != 0) return 0;
  return static_cast<int>(std::lround(w * fonts_.scale(piece.face, size)));
}

std::size_t TextRenderer::MeasuredHash::operator()(const Measured& m) const {
  std::size_t h = std::hash<std::string>{}(m.text);
  return h ^ (std::hash<int>{}(m.size << 2 | static_cast<int>(m.bold) << 1 |
                               static_cast<int>(m.height)) +
              0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

int TextRenderer::width_of(std::string_view text, int size, bool bold) {
  return measure(text, size, bold, false);
}

int TextRenderer::measure(std::string_view text, int size, bool bold, bool height) {
  // The key of the lookup keeps its text's storage from one lookup to the next.
  Measured& key = measured_lookup_;
  key.text.assign(text);
  key.size = size;
  key.bold = bold;
  key.height = height;
  if (auto it = measured_.find(key); it != measured_.end()) return it->second;
  int value = 0;
  if (height) {
    int ascent = 0, descent = 0;
    for (const FaceRun& run : split_runs(text, [&](char32_t c) { return face_for(c, bold); }))
      if (const Metrics m = metrics(run.face, bold, size); m.found) {
        ascent = std::max(ascent, m.ascent);
        descent = std::max(descent, m.descent);
      }
    value = ascent + descent;
  } else {
    std::string piece;
    for (const Piece& p : pieces(text, bold, starts_right_to_left(text)))
      value += advance_of(p, text, bold, size, piece);
  }
  if (measured_.size() >= max_measured) measured_.clear();
  measured_.emplace(key, value);
  return value;
}

TextRenderer::Metrics TextRenderer::metrics(int face, bool bold, int size) {
  TTF_Font* font = fonts_.font(face, bold, size);
  if (!font) return {};
  const float k = fonts_.scale(face, size);
  return {true, static_cast<int>(std::lround(TTF_FontAscent(font) * k)),
          static_cast<int>(std::lround(-TTF_FontDescent(font) * k)),
          static_cast<int>(std::lround(TTF_FontLineSkip(font) * k))};
}

int TextRenderer::line_height(std::string_view text, int size, bool bold) {
  return measure(text, size, bold, true);
}

TextRenderer::Layout TextRenderer::layout(std::string_view text, int size, bool bold,
                                          int wrap_width) {
  Layout out;
  out.size = size;
  // The lines are measured again below: what the wrapping measured is kept.
  std::map<std::pair<std::size_t, std::size_t>, int> measured;
  auto measure = [&](std::string_view piece) {
    const auto key = std::pair{static_cast<std::size_t>(piece.data() - text.data()), piece.size()};
    auto it = measured.find(key);
    if (it == measured.end()) it = measured.emplace(key, width_of(piece, size, bold)).first;
    return it->second;
  };
  out.lines = wrap_lines(text, wrap_width, measure);
  out.right_to_left = starts_right_to_left(text);
  // Every line of a block gets the metrics of all faces the block uses, so lines are even.
  int descent = 0, skip = 0;
  bool any = false;
  for (const FaceRun& run : split_runs(text, [&](char32_t c) { return face_for(c, bold); })) {
    const Metrics m = metrics(run.face, bold, size);
    if (!m.found) continue;
    any = true;
    out.ascent = std::max(out.ascent, m.ascent);
    descent = std::max(descent, m.descent);
    skip = std::max(skip, m.skip);
  }
  if (!any) return out;
  const int height = out.ascent + descent;
  out.line_step = std::max(height, skip);
  for (const Span& line : out.lines) {
    out.widths.push_back(measure(text.substr(line.begin, line.end - line.begin)));
    out.w = std::max(out.w, out.widths.back());
  }
  out.h = out.line_step * static_cast<int>(out.lines.size() - 1) + height;
  return out;
}

namespace {

// A copy of the surface scaled by `k`, smoothly (the colour emoji come at one large size).
SurfacePtr scaled(SDL_Surface* s, float k) {
  const int w = std::max(1, static_cast<int>(std::lround(s->w * k)));
  const int h = std::max(1, static_cast<int>(std::lround(s->h * k)));
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out || SDL_SoftStretchLinear(s, nullptr, out.get(), nullptr) != 0) return nullptr;
  return out;
}

// Lays the alpha of a rendered run over the block, keeping the stronger coverage where
// neighbouring runs overlap; the colour stays white.
void compose(SDL_Surface* block, SDL_Surface* run, int x0, int y0) {
  const int x_from = std::max(0, -x0), y_from = std::max(0, -y0);
  const int x_to = std::min(run->w, block->w - x0), y_to = std::min(run->h, block->h - y0);
  for (int y = y_from; y < y_to; ++y) {
    auto* src =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(run->pixels) + y * run->pitch);
    auto* dst =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(block->pixels) + (y + y0) * block->pitch) +
        x0;
    for (int x = x_from; x < x_to; ++x) {
      Uint32 a = src[x] >> 24;
      if (a > (dst[x] >> 24)) dst[x] = a << 24 | 0x00ffffffu;
    }
  }
}

}  // namespace

SurfacePtr TextRenderer::draw_mask(std::string_view text, const Layout& layout, bool bold,
                                   Align align, std::vector<ColourPiece>* colour) {
  if (layout.w <= 0 || layout.h <= 0) return nullptr;
  SurfacePtr block(
      SDL_CreateRGBSurfaceWithFormat(0, layout.w, layout.h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!block) return nullptr;
  SDL_FillRect(block.get(), nullptr, 0x00ffffffu);
  // A paragraph that runs right to left starts at the right.
  if (layout.right_to_left && align != Align::Center)
    align = align == Align::Left ? Align::Right : Align::Left;
  const SDL_Color white{255, 255, 255, 255};
  std::string piece;
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const Span& line = layout.lines[i];
    std::string_view line_text = text.substr(line.begin, line.end - line.begin);
    int x = 0;
    if (align == Align::Center) x = (layout.w - layout.widths[i]) / 2;
    if (align == Align::Right) x = layout.w - layout.widths[i];
    const int top = static_cast<int>(i) * layout.line_step;
    for (const Piece& p : pieces(line_text, bold, layout.right_to_left)) {
      const int advance = advance_of(p, line_text, bold, layout.size, piece);
      TTF_Font* font = shaped_font(p, bold, layout.size);
      if (!font) continue;
      SurfacePtr drawn(TTF_RenderUTF8_Blended(font, piece.c_str(), white));
      if (drawn && drawn->format->format != SDL_PIXELFORMAT_ARGB8888)
        drawn.reset(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_ARGB8888, 0));
      const float k = fonts_.scale(p.face, layout.size);
      if (drawn && k != 1.0f) drawn = scaled(drawn.get(), k);
      if (drawn) {
        const int y = top + layout.ascent - static_cast<int>(std::lround(TTF_FontAscent(font) * k));
        if (colour && fonts_.colour(p.face)) {
          colour->push_back({std::move(drawn), x, y});
        } else {
          SDL_LockSurface(drawn.get());
          compose(block.get(), drawn.get(), x, y);
          SDL_UnlockSurface(drawn.get());
        }
      }
      x += advance;
    }
  }
  return block;
}

SurfacePtr TextRenderer::mask(std::string_view text, int size, bool bold) {
  if (text.empty() || size <= 0 || !utf8_valid(text)) return nullptr;
  return draw_mask(text, layout(text, size, bold, 0), bold, Align::Left, nullptr);
}

namespace {

// The text in its colour over its shadow, from the white coverage mask.
SurfacePtr colourise(SDL_Surface* mask, Color text, Color shadow, int dy) {
  if (shadow.a == 0) dy = 0;
  SurfacePtr out(
      SDL_CreateRGBSurfaceWithFormat(0, mask->w, mask->h + dy, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) return out;
  auto coverage = [&](int x, int y) -> float {
    if (y < 0 || y >= mask->h) return 0;
    return (static_cast<const Uint32*>(mask->pixels)[y * mask->pitch / 4 + x] >> 24) / 255.0f;
  };
  for (int y = 0; y < out->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < out->w; ++x) {
      const float ta = coverage(x, y) * text.a / 255.0f;
      const float sa = dy > 0 ? coverage(x, y - dy) * shadow.a / 255.0f : 0;
      // Straight-alpha "over": the text in front of its shadow.
      const float a = ta + sa * (1 - ta);
      if (a <= 0) {
        row[x] = 0;
        continue;
      }
      auto channel = [&](std::uint8_t t, std::uint8_t s) {
        return static_cast<Uint32>(std::lround((t * ta + s * sa * (1 - ta)) / a));
      };
      row[x] = static_cast<Uint32>(std::lround(a * 255)) << 24 | channel(text.r, shadow.r) << 16 |
               channel(text.g, shadow.g) << 8 | channel(text.b, shadow.b);
    }
  }
  return out;
}

}  // namespace

const TextImage& TextRenderer::get(const TextRequest& r) {
  if (r.text.empty() || r.size <= 0 || !utf8_valid(r.text)) return blank_;
  // The key of the lookup keeps its text's storage from one lookup to the next.
  Key& key = lookup_;
  key.text.assign(r.text);
  key.size = r.size;
  key.wrap_width = r.wrap_width;
  key.fit_width = r.fit_width;
  key.fit_height = r.fit_height;
  key.bold = r.bold;
  key.align = r.align;
  key.color = r.color;
  key.shadow = r.shadow;
  key.shadow_dy = r.shadow_dy;
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    it->second.last_used = frame_;
    return it->second.image;
  }
  // Shrink step by step until the block fits its box, down to a size still worth reading.
  const int smallest = std::max(8, r.size * 3 / 10);
  Layout l = layout(r.text, r.size, r.bold, r.wrap_width);
  while (l.size > smallest &&
         ((r.fit_width > 0 && l.w > r.fit_width) || (r.fit_height > 0 && l.h > r.fit_height))) {
    const int next = std::max(smallest, l.size - std::max(1, l.size / 12));
    l = layout(r.text, next, r.bold, r.wrap_width);
  }
  Entry entry;
  entry.image.size = l.size;
  std::vector<ColourPiece> colour_pieces;
  if (SurfacePtr m = draw_mask(r.text, l, r.bold, r.align, &colour_pieces)) {
    if (SurfacePtr coloured = colourise(m.get(), r.color, r.shadow, r.shadow_dy)) {
      // Colour glyphs (emoji) go over the text in their own colours; a refused button's grey
      // text keeps them faded with it.
      for (ColourPiece& c : colour_pieces) {
        SDL_SetSurfaceBlendMode(c.surface.get(), SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceAlphaMod(c.surface.get(), r.color.a);
        SDL_Rect at{c.x, c.y, c.surface->w, c.surface->h};
        SDL_BlitSurface(c.surface.get(), nullptr, coloured.get(), &at);
      }
      entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, coloured.get()));
      if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        entry.image = {entry.texture.get(), coloured->w, coloured->h, l.size};
      }
    }
  }
  entry.last_used = frame_;
  entry.bytes = static_cast<std::size_t>(entry.image.w) * entry.image.h * 4;
  bytes_ += entry.bytes;
  ++rasterised_;
  return cache_.emplace(key, std::move(entry)).first->second.image;
}

void TextRenderer::end_frame() {
  trim_to_budget(cache_, bytes_, budget_, frame_);
  ++frame_;
}

}  // namespace dicedare
