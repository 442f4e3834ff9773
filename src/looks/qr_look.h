#pragma once
// The code a phone's camera scans to join a room: an object of role "qr" is drawn as the QR
// code of the text in its look's kind (libqrencode), dark modules on white with the quiet zone
// around them that scanners need. A text that cannot be encoded draws the white square alone.

#include <string>
#include <vector>

#include "platform/sdl/painters.h"

namespace dicedare {

// The modules of the QR code of `text`, row by row, true for dark; empty when it cannot be
// encoded (empty text, or too long for any version).
std::vector<std::vector<bool>> qr_modules(const std::string& text);

// Adds the painter of the role "qr" to `painters`.
void add_qr_painter(PainterRegistry& painters);

}  // namespace dicedare
