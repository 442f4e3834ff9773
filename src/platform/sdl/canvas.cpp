/*
 * Maps boxes and points in logical units through viewport_ to pixels and draws them with SDL,
 * taking texts, shapes and images from three caches. begin() sets the viewport, the budgets and
 * the clip, so it comes before any drawing, and end() closes the frame for the text and shape
 * caches. Most drawing calls end in cover(), which gathers the touched area for take_covered().
 * Every clip goes through apply_clip(), which keeps drawing within the scene and the limit of
 * limit_to(). Drawing into a layer runs through the same code with the viewport's corner moved to
 * zero.
 */
#include "platform/sdl/canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace dicedare {

// The callback given to pictures_ holds this object's address, so a Canvas must stay where it was
// built. It uses texts_, which is declared before pictures_ and therefore built first and
// destroyed later.
Canvas::Canvas(SDL_Renderer* renderer, const std::string& assets_dir)
    : renderer_(renderer),
      texts_(renderer),
      pictures_(renderer, [this](std::string_view text, int size,
                                 bool bold) { return texts_.mask(text, size, bold); }),
      images_(renderer, assets_dir) {}

void Canvas::begin(float logical_w, float logical_h, Clear clear) {
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  viewport_ = Viewport::fit(logical_w, logical_h, out_w, out_h);
  // Four bytes a pixel; negative sizes become 0 before the cast, which would otherwise make them
  // huge. A scene of 640x360 is 921600 bytes, so texts and shapes both fall back to the 2 MiB
  // minimum.
  const std::size_t scene_bytes =
      std::size_t(std::max(0, viewport_.w)) * std::size_t(std::max(0, viewport_.h)) * 4;
  texts_.set_budget(std::max(min_cache_budget, scene_bytes * text_screens));
  pictures_.set_budget(std::max(min_cache_budget, scene_bytes * picture_screens));
  // Dropped before clear(), whose reset_clip() reads limited_. A limit therefore lasts one frame
  // at most, and limit_to() has to be called after begin().
  covered_ = {};
  limited_ = false;
  this->clear(clear);
}

void Canvas::clear(Clear clear) {
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  // The clip in force is the scene's, and the bars lie outside it: with the clip left on, their
  // fills would be cut away.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 10, 8, 16, 255);
  if (clear == Clear::all) {
    SDL_RenderClear(renderer_);
  } else if (clear == Clear::bars) {
    // The bars beside (or above and below) the scene only.
    const SDL_Rect v{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
    // Top and bottom take the full width, the sides only the scene's height, so no pixel is filled
    // twice. With an output of 1000x800 and the scene at 0,100 sized 1000x600, the first two are
    // 1000x100 each and the sides have no width and are skipped.
    const SDL_Rect bars[] = {{0, 0, out_w, v.y},
                             {0, v.y + v.h, out_w, out_h - v.y - v.h},
                             {0, v.y, v.x, v.h},
                             {v.x + v.w, v.y, out_w - v.x - v.w, v.h}};
    for (const SDL_Rect& bar : bars)
      if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
  }
  reset_clip();
}

void Canvas::limit_to(const SDL_Rect* area) {
  limited_ = area != nullptr;
  if (area) limit_ = *area;
  // Puts the new limit into force at once, which also ends any clip() box.
  reset_clip();
}

SDL_Rect Canvas::take_covered() {
  return std::exchange(covered_, SDL_Rect{});
}

void Canvas::cover(const SDL_Rect& r) {
  if (r.w <= 0 || r.h <= 0) return;
  // Measured from the scene's corner, so the same object gives the same area in a layer and on the
  // output: with the scene at x = 100, output pixel 150 and layer pixel 50 both become 50.
  const SDL_Rect from_corner{r.x - viewport_.x, r.y - viewport_.y, r.w, r.h};
  if (covered_.w <= 0 || covered_.h <= 0)
    covered_ = from_corner;
  else
    SDL_UnionRect(&covered_, &from_corner, &covered_);
}

void Canvas::apply_clip(SDL_Rect want) {
  const SDL_Rect scene{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
  SDL_Rect both{};
  // Where nothing overlaps, an empty rectangle is set, not null, since null would turn clipping
  // off.
  if (!SDL_IntersectRect(&scene, &want, &both)) both = {viewport_.x, viewport_.y, 0, 0};
  if (limited_) {
    const SDL_Rect limit{limit_.x + viewport_.x, limit_.y + viewport_.y, limit_.w, limit_.h};
    SDL_Rect all{};
    if (!SDL_IntersectRect(&both, &limit, &all)) all = {viewport_.x, viewport_.y, 0, 0};
    both = all;
  }
  SDL_RenderSetClipRect(renderer_, &both);
}

void Canvas::end() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  texts_.end_frame();
  pictures_.end_frame();
}

// Maps both edges and takes the size as their difference, so boxes that share an edge leave no gap
// or overlap. Edges at pixels 10, 15 and 21 give widths of 5 and 6.
SDL_Rect Canvas::px(const Box& b) const {
  const int x0 = viewport_.px_x(b.x), y0 = viewport_.px_y(b.y);
  return {x0, y0, viewport_.px_x(b.x + b.w) - x0, viewport_.px_y(b.y + b.h) - y0};
}

int Canvas::px_size(float logical) const {
  return static_cast<int>(std::lround(logical * viewport_.scale));
}

void Canvas::paint_backdrop(SDL_Texture* target, Color base) {
  int w = 0, h = 0;
  Uint32 format = 0;
  if (!target || SDL_QueryTexture(target, &format, nullptr, &w, &h) != 0 || w <= 0 || h <= 0)
    return;
  // Painted in bands of rows, so that no second copy of the whole backdrop is needed; the
  // rows are ARGB, turned into the layer's own format where it has another.
  const int band = std::clamp((64 << 10) / (w * 4), 1, h);
  // A band holds about 64 KiB: at a width of 1280 that is 65536 / 5120 = 12 rows. The clamp keeps
  // at least one row for very wide targets.
  std::vector<Uint32> rows(static_cast<std::size_t>(w) * band);
  // Left empty when the target is ARGB already, which the loop takes as the sign that no
  // conversion is needed.
  std::vector<Uint32> converted(format == SDL_PIXELFORMAT_ARGB8888 ? 0 : rows.size());
  for (int top = 0; top < h; top += band) {
    const int n = std::min(band, h - top);
    dicedare::paint_backdrop(rows.data(), w * 4, w, h, top, n, base);
    paint_confetti(rows.data(), w * 4, w, h, top, n);
    const SDL_Rect area{0, top, w, n};
    const Uint32* pixels = rows.data();
    if (!converted.empty() && SDL_ConvertPixels(w, n, SDL_PIXELFORMAT_ARGB8888, rows.data(), w * 4,
                                                format, converted.data(), w * 4) == 0)
      pixels = converted.data();
    SDL_UpdateTexture(target, &area, pixels, w * 4);
  }
}

void Canvas::rect(const Box& b, Color c) {
  if (c.a == 0) return;
  const SDL_Rect r = px(b);
  // An opaque fill needs no blending, which is much the cheaper on the software renderer.
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(renderer_, &r);
  cover(r);
}

void Canvas::draw(const Picture& p, float x, float y) {
  cover(pictures_.draw(p, viewport_.x + x * viewport_.scale, viewport_.y + y * viewport_.scale,
                       viewport_.scale));
}

void Canvas::image(const Box& b, const std::string& path, Color tint) {
  if (tint.a == 0) return;
  SDL_Rect r = px(b);
  SDL_Texture* t = images_.at_size(path, r.w, r.h);
  if (!t) return;
  // SDL keeps colour and alpha modulation on the texture, so both are set before each copy;
  // otherwise the tint of an earlier draw would remain.
  SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(t, tint.a);
  SDL_RenderCopy(renderer_, t, nullptr, &r);
  cover(r);
}

void Canvas::image_turned(const Box& b, const std::string& path, Color tint, double degrees) {
  SDL_Texture* t = images_.get(path);
  if (!t || tint.a == 0) return;
  SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(t, tint.a);
  SDL_Rect r = px(b);
  SDL_RenderCopyEx(renderer_, t, nullptr, &r, degrees, nullptr, SDL_FLIP_NONE);
  // Turned, it reaches out to its diagonal.
  const int reach = static_cast<int>(std::ceil(std::hypot(r.w, r.h) / 2)) + 1;
  // A square about the centre that holds the box at any angle: 30x40 has a diagonal of 50, so the
  // reach is 25 + 1 and the square 52x52.
  cover({r.x + r.w / 2 - reach, r.y + r.h / 2 - reach, 2 * reach, 2 * reach});
}

void Canvas::texture(const Box& b, SDL_Texture* t) {
  int w = 0, h = 0;
  if (!t || SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) return;
  // The smaller ratio wins, so the whole texture fits: 200x100 in a box of 100x100 gives k = 0.5,
  // drawn 100x50 with 25 units free above and below.
  const float k = std::min(b.w / w, b.h / h);
  SDL_Rect r = px({b.cx() - w * k / 2, b.cy() - h * k / 2, w * k, h * k});
  SDL_RenderCopy(renderer_, t, nullptr, &r);
  cover(r);
}

void Canvas::copy(const TextImage& img, int x, int y) {
  if (!img.texture) return;
  SDL_Rect dst{x, y, img.w, img.h};
  SDL_RenderCopy(renderer_, img.texture, nullptr, &dst);
  cover(dst);
}

// Builds a request as text() does and turns the pixel size the renderer settled on back into
// logical units. Changes to wrapping or fitting belong in both methods.
float Canvas::text_size(const Box& b, std::string_view text, const TextStyle& style) {
  if (text.empty() || viewport_.scale <= 0) return 0;
  const SDL_Rect box = px(b);
  TextRequest request;
  request.text = text;
  request.size = std::max(1, px_size(style.size));
  request.bold = style.bold;
  request.align = style.align;
  if (box.w > 0 && style.wrap) request.wrap_width = box.w;
  if (style.fit) {
    request.fit_width = std::max(0, box.w);
    request.fit_height = std::max(0, box.h);
  }
  return static_cast<float>(texts_.get(request).size) / viewport_.scale;
}

void Canvas::text(const Box& b, std::string_view text, const TextStyle& style, Color c) {
  if (text.empty() || c.a == 0) return;
  const SDL_Rect box = px(b);
  TextRequest request;
  request.text = text;
  request.size = std::max(1, px_size(style.size));
  request.bold = style.bold;
  request.align = style.align;
  request.color = c;
  if (style.shadow.a > 0) {
    request.shadow = style.shadow;
    // At least one pixel, so that small texts keep their shadow. Size 28 at scale 1.5 gives 2.52,
    // rounded to 3, and the fit height below gives up those 3 pixels.
    request.shadow_dy = std::max(1, px_size(style.size * 0.06f));
  }
  if (box.w > 0 && style.wrap) request.wrap_width = box.w;
  if (style.fit) {
    request.fit_width = std::max(0, box.w);
    request.fit_height = std::max(0, box.h - request.shadow_dy);
  }
  const TextImage& img = texts_.get(request);
  int x = box.x + (box.w - img.w) / 2;
  if (box.w > 0 && style.align == Align::Left) x = box.x;
  if (box.w > 0 && style.align == Align::Right) x = box.x + box.w - img.w;
  // Centred on the text itself; a shadow hangs below it.
  copy(img, x, box.y + (box.h - (img.h - request.shadow_dy)) / 2);
}

void Canvas::text_at(float x, float mid_y, std::string_view text, float size, bool bold, Color c) {
  if (text.empty()) return;
  TextRequest request;
  request.text = text;
  request.size = std::max(1, px_size(size));
  request.bold = bold;
  request.align = Align::Left;
  request.color = c;
  const TextImage& img = texts_.get(request);
  copy(img, viewport_.px_x(x), viewport_.px_y(mid_y) - img.h / 2);
}

float Canvas::text_width(std::string_view text, float size, bool bold) {
  if (text.empty() || viewport_.scale <= 0) return 0;
  return texts_.width_of(text, std::max(1, px_size(size)), bold) / viewport_.scale;
}

float Canvas::line_height(std::string_view text, float size, bool bold) {
  if (viewport_.scale <= 0) return 0;
  // An empty text is measured by sample letters, so an empty line still has a height.
  return texts_.line_height(text.empty() ? std::string_view("Ag") : text,
                            std::max(1, px_size(size)), bold) /
         viewport_.scale;
}

// The scale stays, so things are drawn at the size they have on the output. There is one saved
// viewport, so layers cannot be nested. The clip is set last, as it depends on both the new target
// and the moved corner.
void Canvas::begin_layer(SDL_Texture* target) {
  SDL_SetRenderTarget(renderer_, target);
  output_viewport_ = viewport_;
  viewport_.x = viewport_.y = 0;
  reset_clip();
}

void Canvas::end_layer() {
  SDL_SetRenderTarget(renderer_, nullptr);
  // Restored before reset_clip(), which reads it. A clip() box from before the layer does not come
  // back.
  viewport_ = output_viewport_;
  reset_clip();
}

void Canvas::copy_layer(SDL_Texture* layer) {
  SDL_Rect r{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
  if (limited_) {
    // Only the part of it that is redrawn.
    const SDL_Rect whole{0, 0, r.w, r.h};
    SDL_Rect src{};
    if (!SDL_IntersectRect(&limit_, &whole, &src)) return;
    // Source and target have the same size, so pixels are copied unscaled: a limit of 30x40 at
    // 10,20 with the scene at x = 100, y = 0 lands at 110,20. No copy of a layer is noted in
    // covered_.
    const SDL_Rect dst{src.x + r.x, src.y + r.y, src.w, src.h};
    SDL_RenderCopy(renderer_, layer, &src, &dst);
    return;
  }
  SDL_RenderCopy(renderer_, layer, nullptr, &r);
}

// Replaces the clip() box before it; boxes do not nest.
void Canvas::clip(const Box& b) {
  apply_clip(px(b));
}

void Canvas::reset_clip() {
  apply_clip({viewport_.x, viewport_.y, viewport_.w, viewport_.h});
}

}  // namespace dicedare
