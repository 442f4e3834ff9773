#pragma once
// Frames rendered off screen with the software renderer: no display, no SDL video subsystem.

#include <string>

#include "platform/sdl/renderer.h"
#include "platform/sdl/sdl_handles.h"

namespace dicedare {

// Renders the frame into a new surface of the scene's logical size (1280 x 720 without a
// scene), or of `width` x `height` pixels with the scene letterboxed in them as a window of
// that many pixels shows it; the game's pieces by `painters`. Null with `error` set when it
// could not.
SurfacePtr render_frame(const FrameView& frame, const std::string& assets_dir,
                        const PainterRegistry& painters, std::string& error, int width = 0,
                        int height = 0);

}  // namespace dicedare
