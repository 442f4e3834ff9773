#pragma once
// The letterbox: where the scene's fixed logical resolution lands in the renderer's output,
// scaled uniformly and centred, and the way back from a pointer position to logical units.

#include <algorithm>
#include <cmath>
#include <optional>

namespace dicedare {

struct Viewport {
  float scale = 1;   // output pixels per logical unit
  int x = 0, y = 0;  // top-left corner of the scene in output pixels
  int w = 0, h = 0;  // size of the scene in output pixels

  // The largest centred fit of a logical_w x logical_h scene into output_w x output_h pixels.
  static Viewport fit(float logical_w, float logical_h, int output_w, int output_h) {
    Viewport v;
    if (logical_w <= 0 || logical_h <= 0 || output_w <= 0 || output_h <= 0) return v;
    v.scale = std::min(output_w / logical_w, output_h / logical_h);
    v.w = static_cast<int>(std::lround(logical_w * v.scale));
    v.h = static_cast<int>(std::lround(logical_h * v.scale));
    v.x = (output_w - v.w) / 2;
    v.y = (output_h - v.h) / 2;
    return v;
  }

  // Logical point of an output pixel position; nullopt in the bars beside the scene.
  std::optional<std::pair<float, float>> to_logical(float px, float py) const {
    if (scale <= 0 || px < x || py < y || px >= x + w || py >= y + h) return std::nullopt;
    return std::pair{(px - x) / scale, (py - y) / scale};
  }

  // Output pixel edge of a logical coordinate; rects built from edges tile without gaps.
  int px_x(float lx) const { return x + static_cast<int>(std::lround(lx * scale)); }
  int px_y(float ly) const { return y + static_cast<int>(std::lround(ly * scale)); }
};

}  // namespace dicedare
