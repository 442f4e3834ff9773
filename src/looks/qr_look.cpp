#include "looks/qr_look.h"

#include <qrencode.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace dicedare {

namespace {

// Four modules of white on every side, as the code's standard asks.
constexpr int quiet_modules = 4;

class QrPainter final : public Painter {
 public:
  void paint(Canvas& canvas, const SceneObject& o, const Box& box,
             const PaintClock&) const override {
    const auto modules = qr_modules(o.look.kind);
    // A square in the middle of the box, white to its edges.
    const float side = std::min(box.w, box.h);
    const Box square{box.cx() - side / 2, box.cy() - side / 2, side, side};
    canvas.rect(square, Color{255, 255, 255, 255});
    if (modules.empty()) return;
    const int n = static_cast<int>(modules.size());
    const float unit = side / static_cast<float>(n + 2 * quiet_modules);
    const float x0 = square.x + unit * quiet_modules, y0 = square.y + unit * quiet_modules;
    // Runs of dark modules in a row are one rectangle each: fewer seams, fewer draws.
    for (int row = 0; row < n; ++row) {
      for (int col = 0; col < n;) {
        if (!modules[row][col]) {
          ++col;
          continue;
        }
        int end = col;
        while (end < n && modules[row][end]) ++end;
        // Edges on whole units from the origin, so neighbouring runs meet without a gap.
        const float left = std::floor(x0 + unit * col), right = std::ceil(x0 + unit * end);
        const float top = std::floor(y0 + unit * row), bottom = std::ceil(y0 + unit * (row + 1));
        canvas.rect(Box{left, top, right - left, bottom - top}, Color{0, 0, 0, 255});
        col = end;
      }
    }
  }
};

}  // namespace

std::vector<std::vector<bool>> qr_modules(const std::string& text) {
  if (text.empty()) return {};
  // Medium error correction: a code on a screen seen at an angle still reads.
  QRcode* code = QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M);
  if (!code) return {};
  std::vector<std::vector<bool>> out(code->width, std::vector<bool>(code->width));
  for (int y = 0; y < code->width; ++y)
    for (int x = 0; x < code->width; ++x) out[y][x] = code->data[y * code->width + x] & 1;
  QRcode_free(code);
  return out;
}

void add_qr_painter(PainterRegistry& painters) {
  painters.add("qr", std::make_unique<QrPainter>());
}

}  // namespace dicedare
