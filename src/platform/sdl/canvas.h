#pragma once
// Drawing in the scene's logical units: everything given in logical coordinates is mapped
// through the letterbox to output pixels, so texts and shapes are rasterised at the size they
// are seen and stay sharp in any window and on high-density screens.

#include <SDL.h>

#include <string>
#include <string_view>

#include "platform/object.h"
#include "platform/sdl/images.h"
#include "platform/sdl/shapes.h"
#include "platform/sdl/text.h"
#include "platform/sdl/viewport.h"

namespace dicedare {

struct TextStyle {
  float size = 28;  // logical units
  bool bold = false;
  Align align = Align::Center;
  bool wrap = true;
  bool fit = true;           // shrink until the text fits its box
  Color shadow{0, 0, 0, 0};  // a soft drop shadow under the text, when not clear
};

class Canvas {
 public:
  Canvas(SDL_Renderer* renderer, const std::string& assets_dir);

  // What begin() clears: everything, the letterbox bars beside the scene (for a frame that
  // paints the whole scene itself), or nothing (a frame that redraws only what changed).
  enum class Clear { all, bars, none };
  // Starts a frame of a scene of that logical size: drawing is clipped to the scene.
  void begin(float logical_w, float logical_h, Clear clear = Clear::all);
  // Clears the output again, as begin() does.
  void clear(Clear clear);
  // Ends the frame (the caller presents it).
  void end();
  const Viewport& viewport() const { return viewport_; }
  SDL_Renderer* renderer() const { return renderer_; }

  // Paints the scene's backdrop over the whole of `target`, a texture of the scene's size in
  // output pixels.
  void paint_backdrop(SDL_Texture* target, Color base);
  // A plain rectangle.
  void rect(const Box& b, Color c);
  // A picture with its origin at a logical point.
  void draw(const Picture& p, float x, float y);
  // An image of the assets folder stretched over the box, tinted.
  void image(const Box& b, const std::string& path, Color tint = {255, 255, 255, 255});
  // The same, turned by `degrees` clockwise about the box's centre.
  void image_turned(const Box& b, const std::string& path, Color tint, double degrees);
  // A texture fitted into the box with its proportions kept.
  void texture(const Box& b, SDL_Texture* t);
  // Text in a box: wrapped to its width, shrunk to fit, aligned, centred vertically. A box of
  // no width places the text centred on its left edge, unwrapped.
  void text(const Box& b, std::string_view text, const TextStyle& style, Color c);
  // The size, in logical units, that text() draws the text at once shrunk to fit its box.
  float text_size(const Box& b, std::string_view text, const TextStyle& style);
  // Text on one line from a logical point (left end, vertical middle).
  void text_at(float x, float mid_y, std::string_view text, float size, bool bold, Color c);
  float text_width(std::string_view text, float size, bool bold);
  float line_height(std::string_view text, float size, bool bold);

  // Draws into `target`, a texture of the scene's size in output pixels, instead of the output,
  // until end_layer.
  void begin_layer(SDL_Texture* target);
  void end_layer();
  // Copies such a texture over the scene.
  void copy_layer(SDL_Texture* layer);

  // Limits drawing to a box (within the scene) until reset_clip.
  void clip(const Box& b);
  void reset_clip();

  // Limits all drawing, clip() and layers included, to an area in pixels from the scene's
  // corner, until limit_to(nullptr): a frame that redraws only what changed.
  void limit_to(const SDL_Rect* area);
  // The pixels (from the scene's corner) that the drawing since the last call has covered, or
  // would have had it not been clipped; empty when nothing was drawn.
  SDL_Rect take_covered();

  // The texture caches' budgets, in scenes' worth of pixels at the size the scene is drawn:
  // the texts a scene shows fit in its area, and what earlier screens showed (another
  // language's labels, older cards) is let go beyond it, least recently used first; shapes
  // (panels, squares, tokens) get twice that. A scene of 1280x720 pixels: 3.5 MiB of texts
  // and 7 MiB of shapes, where a whole game on either board uses 2.7 and 4.3.
  static constexpr std::size_t text_screens = 1, picture_screens = 2;
  static constexpr std::size_t min_cache_budget = 2u << 20;

  TextRenderer& texts() { return texts_; }
  PictureCache& pictures() { return pictures_; }
  ImageCache& images() { return images_; }

 private:
  SDL_Rect px(const Box& b) const;
  int px_size(float logical) const;
  void copy(const TextImage& img, int x, int y);
  // Notes an area drawn over, in output (or layer) pixels.
  void cover(const SDL_Rect& r);
  void apply_clip(SDL_Rect want);

  SDL_Renderer* renderer_;
  TextRenderer texts_;
  PictureCache pictures_;
  ImageCache images_;
  Viewport viewport_;
  Viewport output_viewport_;  // kept while drawing into a layer
  bool limited_ = false;
  SDL_Rect limit_{};    // from the scene's corner
  SDL_Rect covered_{};  // from the scene's corner
};

}  // namespace dicedare
