#pragma once
// Texts drawn as textures: laid out over the chain of faces, wrapped, aligned and shrunk to fit
// their box, and rasterised once in their colour (with their drop shadow, if any), so that
// drawing them is a plain copy. A text that has not changed is not rasterised again while the
// cache is within its memory budget; beyond it the least recently used texts are dropped.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sdl/colour.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/text_layout.h"

namespace dicedare {

enum class Align : std::uint8_t { Left, Center, Right };

// What to rasterise; all lengths in output pixels.
struct TextRequest {
  std::string_view text;
  int size = 28;  // pixel size of the font
  bool bold = false;
  Align align = Align::Center;  // of the lines within the block
  int wrap_width = 0;           // > 0: lines wrap to this width
  int fit_width = 0;            // > 0: the size shrinks until the block is no wider...
  int fit_height = 0;           // > 0: ...and no taller than this
  Color color{255, 255, 255, 255};
  Color shadow{0, 0, 0, 0};  // a drop shadow this many pixels below the text, when not clear
  int shadow_dy = 0;
};

struct TextImage {
  SDL_Texture* texture = nullptr;  // null for a blank text
  int w = 0, h = 0;
  int size = 0;  // the pixel size used after shrinking
};

class TextRenderer {
 public:
  explicit TextRenderer(SDL_Renderer* renderer);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // The block for the request, from the cache when it was made before.
  const TextImage& get(const TextRequest& request);
  // The coverage of one line of text as white with alpha, uncached (for baked pictures).
  SurfacePtr mask(std::string_view text, int size, bool bold);
  // Width in pixels of a text drawn on one line.
  int width_of(std::string_view text, int size, bool bold);
  // Height in pixels of one line of the text.
  int line_height(std::string_view text, int size, bool bold);
  // Every character of the text has a glyph in the game's fonts.
  bool has_all_glyphs(std::string_view utf8) { return fonts_.has_all_glyphs(utf8); }
  FontLibrary& fonts() { return fonts_; }

  // Ends a frame: beyond the budget, the least recently used texts are dropped.
  void end_frame();
  void set_budget(std::size_t bytes) { budget_ = bytes; }
  static constexpr std::size_t default_budget = 64u << 20;

  // How many blocks have been rasterised so far, and how many are cached now.
  std::size_t rasterised() const { return rasterised_; }
  std::size_t cached() const { return cache_.size(); }
  std::size_t bytes() const { return bytes_; }

 private:
  struct Key {
    std::string text;
    int size, wrap_width, fit_width, fit_height;
    bool bold;
    Align align;
    Color color, shadow;
    int shadow_dy;
    friend bool operator==(const Key& a, const Key& b) {
      return a.text == b.text && a.size == b.size && a.wrap_width == b.wrap_width &&
             a.fit_width == b.fit_width && a.fit_height == b.fit_height && a.bold == b.bold &&
             a.align == b.align && same(a.color, b.color) && same(a.shadow, b.shadow) &&
             a.shadow_dy == b.shadow_dy;
    }
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    TextImage image;
    TexturePtr texture;
    std::size_t bytes = 0;
    std::uint64_t last_used = 0;
  };
  struct Layout;
  // A stretch of a line that one face shapes in one direction and script.
  struct Piece {
    Span span;
    int face = 0;
    int level = 0;  // odd: right to left
    std::uint32_t script = 0;
  };
  // A glyph run in its own colours, where it goes in the block.
  struct ColourPiece {
    SurfacePtr surface;
    int x = 0, y = 0;
  };
  struct Metrics {
    bool found = false;
    int ascent = 0, descent = 0, skip = 0;
  };
  Layout layout(std::string_view text, int size, bool bold, int wrap_width);
  // The coverage of the text; glyphs of colour faces go to `colour` instead when it is given.
  SurfacePtr draw_mask(std::string_view text, const Layout& layout, bool bold, Align align,
                       std::vector<ColourPiece>* colour);
  int face_for(char32_t c, bool bold);
  // The pieces of one line in the order they stand on screen, left to right.
  std::vector<Piece> pieces(std::string_view line, bool bold, bool right_to_left);
  TTF_Font* shaped_font(const Piece& piece, bool bold, int size);
  int advance_of(const Piece& piece, std::string_view line, bool bold, int size,
                 std::string& scratch);
  Metrics metrics(int face, bool bold, int size);
  // Width (or line height) of the text, measured anew.
  int measure(std::string_view text, int size, bool bold, bool height);

  SDL_Renderer* renderer_;
  TtfSession ttf_;  // before the fonts: closes after them
  FontLibrary fonts_;
  std::unordered_map<Key, Entry, KeyHash> cache_;
  Key lookup_{};
  // Widths and line heights measured before: a field draws its caret where the text ends at
  // every blink, and a text shaped once is not shaped again for that. Emptied when it is full.
  struct Measured {
    std::string text;
    int size = 0;
    bool bold = false, height = false;
    friend bool operator==(const Measured& a, const Measured& b) {
      return a.size == b.size && a.bold == b.bold && a.height == b.height && a.text == b.text;
    }
  };
  struct MeasuredHash {
    std::size_t operator()(const Measured& m) const;
  };
  std::unordered_map<Measured, int, MeasuredHash> measured_;
  Measured measured_lookup_;
  static constexpr std::size_t max_measured = 4096;
  std::uint64_t frame_ = 0;
  std::size_t bytes_ = 0, budget_ = default_budget;
  std::size_t rasterised_ = 0;
  TextImage blank_;
};

}  // namespace dicedare
