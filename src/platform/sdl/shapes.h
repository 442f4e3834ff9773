#pragma once
// Smooth shapes, baked: a look is a small picture of layers (rounded rectangles, circles,
// rings, soft shadows, polygons, glyphs) that is composed once on the CPU, anti-aliased, in its
// real colours, at the size it is seen, and then drawn with a single copy for as long as it
// stays the same. That keeps a frame cheap even on the software renderer, where blending a
// tinted texture costs several times more than copying a ready one.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/object.h"
#include "platform/sdl/colour.h"
#include "platform/sdl/sdl_handles.h"

namespace dicedare {

// A rectangle in logical units: top-left corner and size.
struct Box {
  float x = 0, y = 0, w = 0, h = 0;
  float cx() const { return x + w / 2; }
  float cy() const { return y + h / 2; }
  Box inset(float dx, float dy) const { return {x + dx, y + dy, w - 2 * dx, h - 2 * dy}; }
  Box moved(float dx, float dy) const { return {x + dx, y + dy, w, h}; }
  bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// Layers in the order they are laid down, in logical units relative to the picture's origin.
//
// A picture is built afresh for every object drawn; its layers live in storage that pictures
// hand on to each other, so that building one in a steady frame allocates nothing.
class Picture {
 public:
  Picture();
  ~Picture();
  Picture(Picture&& other) noexcept;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  // A rectangle with corners rounded to `radius` (a radius of half the shorter side makes a
  // circle or a pill).
  Picture& fill(const Box& b, float radius, Color c);
  // The outline of that shape, `width` wide, inside it.
  Picture& ring(const Box& b, float radius, float width, Color c);
  // Its soft shadow: half strength at the edge, fading over `blur` each way.
  Picture& shadow(const Box& b, float radius, float blur, Color c);
  // A polygon, convex or not (even-odd rule).
  Picture& polygon(std::initializer_list<SDL_FPoint> points, Color c);
  // A short text on one line, centred in the box.
  Picture& glyph(const Box& b, std::string_view text, float size, bool bold, Color c);

  bool empty() const { return layers_.empty(); }

 private:
  friend class PictureCache;
  enum class Kind : std::uint8_t { Fill, Ring, Shadow, Polygon, Glyph };
  struct Layer {
    Kind kind;
    Box box;
    float radius = 0, param = 0;  // ring width, shadow blur or text size
    Color colour;
    bool bold = false;
    std::vector<SDL_FPoint> points;
    std::string text;
  };
  // The first `count` of `slots` are the picture's layers; the others keep their storage for
  // the next picture.
  struct LayerList {
    std::vector<Layer> slots;
    std::size_t count = 0;
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    const Layer& operator[](std::size_t i) const { return slots[i]; }
    const Layer& front() const { return slots.front(); }
    const Layer* begin() const { return slots.data(); }
    const Layer* end() const { return slots.data() + count; }
  };
  Layer& add(Kind kind, const Box& b, float radius, float param, Color c);
  // The storage of pictures that are not being built, for the next ones (per thread).
  static std::vector<std::unique_ptr<LayerList>>& spare_layers();
  static LayerList& take_layers();
  LayerList& layers_;
};

// A layer of a picture in pixels, as the picture is being baked.
struct PreparedLayer;

// White text coverage (alpha only) of a line of text at a pixel size, for glyph layers.
using GlyphSource = std::function<SurfacePtr(std::string_view text, int size, bool bold)>;

class PictureCache {
 public:
  PictureCache(SDL_Renderer* renderer, GlyphSource glyphs)
      : renderer_(renderer), glyphs_(std::move(glyphs)) {}

  // Draws the picture with its origin at output pixel (x, y), `scale` pixels to the unit;
  // returns the pixels it covers.
  SDL_Rect draw(const Picture& p, float x, float y, float scale);
  // Ends a frame: beyond the budget, the least recently used pictures are dropped.
  void end_frame();
  void set_budget(std::size_t bytes) { budget_ = bytes; }
  static constexpr std::size_t default_budget = 96u << 20;

  std::size_t baked() const { return baked_; }
  std::size_t cached() const { return cache_.size(); }
  // Bytes of texture the cached pictures hold.
  std::size_t bytes() const { return bytes_; }
  // Whether long flat stretches of a picture are kept once and stretched (on by default).
  void collapse_flat(bool on) { collapse_ = on; }

 private:
  struct Entry {
    TexturePtr texture;
    int x = 0, y = 0, w = 0, h = 0;  // where the picture lies, in pixels from the origin
    // A long run of identical columns (rows) is kept as its first `flat_keep` columns from
    // `cut_x` (rows from `cut_y`), laid side by side over the run when drawn. The texture is
    // `more_x` narrower and `more_y` lower than the picture.
    int cut_x = 0, more_x = 0, cut_y = 0, more_y = 0;
    Uint32 centre = 0;  // the texture's pixel at (cut_x, cut_y), straight ARGB
    std::size_t bytes = 0;
    std::uint64_t last_used = 0;
  };
  static constexpr int flat_keep = 64;
  // A stretch along one axis: `length` texture pixels from `from`, drawn at `to`.
  struct Piece {
    int from = 0, length = 0, to = 0;
  };
  Entry bake(const Picture& p, float scale);
  // The steps of baking: the glyphs rasterised, where the picture lies, its layers in its
  // pixels, long flat stretches taken out, the texture composed.
  std::vector<SurfacePtr> glyph_masks(const Picture& p, float scale) const;
  static bool place(const Picture& p, float scale, const std::vector<SurfacePtr>& masks, Entry& e);
  static std::vector<PreparedLayer> prepare_layers(const Picture& p, float scale,
                                                   const std::vector<SurfacePtr>& masks,
                                                   const Entry& e);
  static void collapse_flat_runs(std::vector<PreparedLayer>& layers, Entry& e);
  void compose(const std::vector<PreparedLayer>& layers, Entry& e);
  void draw_collapsed(const Entry& e, int x, int y);

  SDL_Renderer* renderer_;
  GlyphSource glyphs_;
  std::unordered_map<std::string, Entry> cache_;
  std::string key_;
  std::uint64_t frame_ = 0;
  std::size_t bytes_ = 0, budget_ = default_budget;
  std::size_t baked_ = 0;
  bool collapse_ = true;
  std::vector<Piece> columns_, rows_;  // kept between draws, to spare allocations
};

// The backdrop of a scene, a gentle vertical gradient around `base` with a soft glow and a
// scatter of faint confetti, painted in parts: rows [y0, y0 + rows) into `pixels` (ARGB, `pitch`
// bytes a row), first the gradient and glow, then the confetti over them.
void paint_backdrop(Uint32* pixels, int pitch, int w, int h, int y0, int rows, Color base);
void paint_confetti(Uint32* pixels, int pitch, int w, int h, int y0, int rows);

}  // namespace dicedare
