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

// A rectangle in logical units: top-left corner and size.
struct Box {
  float x = 0, y = 0, w = 0, h = 0;
  float cx() const { return x + w / 2; }
  float cy() const { return y + h / 2; }
  Box inset(float dx, float dy) const { return {x + dx, y + dy, w - 2 * dx, h - 2 * dy}; }
  Box moved(float dx, float dy) const { return {x + dx, y + dy, w, h}; }
  bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

struct TextStyle {
  float size = 28;  // logical units
  bool bold = false;
  Align align = Align::Center;
  bool wrap = true;
  bool fit = true;  // shrink until the text fits its box
};

class Canvas {
 public:
  Canvas(SDL_Renderer* renderer, const std::string& assets_dir);

  // Starts a frame of a scene of that logical size: the letterbox bars are cleared and
  // drawing is clipped to the scene.
  void begin(float logical_w, float logical_h);
  // Ends the frame (the caller presents it).
  void end();
  const Viewport& viewport() const { return viewport_; }
  SDL_Renderer* renderer() const { return renderer_; }

  void backdrop(Color base);
  // A rectangle with rounded corners; radius >= half the shorter side makes a circle or pill.
  void fill(const Box& b, float radius, Color c);
  void outline(const Box& b, float radius, float width, Color c);
  void shadow(const Box& b, float radius, float blur, Color c);
  void polygon(std::initializer_list<SDL_FPoint> logical_points, Color c);
  // An image of the assets folder stretched over the box, tinted.
  void image(const Box& b, const std::string& path, Color tint = {255, 255, 255, 255});
  // A texture fitted into the box with its proportions kept.
  void texture(const Box& b, SDL_Texture* t);
  // Text in a box: wrapped to its width, shrunk to fit, aligned, centred vertically. A box of
  // no width places the text centred on its left edge, unwrapped.
  void text(const Box& b, std::string_view text, const TextStyle& style, Color c);
  // Text on one line from a logical point (left end, vertical middle); returns its logical width.
  float text_at(float x, float mid_y, std::string_view text, float size, bool bold, Color c);
  float text_width(std::string_view text, float size, bool bold);
  float line_height(std::string_view text, float size, bool bold);

  // Limits drawing to a box (within the scene) until reset_clip.
  void clip(const Box& b);
  void reset_clip();

  TextRenderer& texts() { return texts_; }
  ShapePainter& shapes() { return shapes_; }
  ImageCache& images() { return images_; }

  SDL_Rect px(const Box& b) const;
  int px_size(float logical) const;

 private:
  void draw_text_image(const TextImage& img, int x, int y, Color c);

  SDL_Renderer* renderer_;
  TextRenderer texts_;
  ShapePainter shapes_;
  ImageCache images_;
  Viewport viewport_;
};

}  // namespace dicedare
