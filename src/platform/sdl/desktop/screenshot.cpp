/*
 * Draws one frame into a surface in memory with SDL's software renderer, without a window, and can
 * save it as a PNG. render_screenshot() takes the view from the session, has render_frame() draw
 * it and writes the picture; a failure of either step goes to stderr and returns false.
 */
#include "platform/sdl/screenshot.h"

#include <cmath>
#include <iostream>

#include "platform/scene.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/png_io.h"
#include "platform/session.h"

namespace dicedare {

SurfacePtr render_frame(const FrameView& frame, const std::string& assets_dir,
                        const PainterRegistry& painters, std::string& error, int width,
                        int height) {
  // The scene's size is rounded to whole pixels, so a width of 799.6 gives 800. The caller's size
  // replaces it only when both sides are positive; a width alone is ignored.
  int w = frame.scene ? static_cast<int>(std::lround(frame.scene->width())) : 1280;
  int h = frame.scene ? static_cast<int>(std::lround(frame.scene->height())) : 720;
  if (width > 0 && height > 0) {
    w = width;
    h = height;
  }
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) {
    error = std::string("cannot make a surface for the frame: ") + SDL_GetError();
    return nullptr;
  }
  {
    RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
      error = std::string("cannot make the software renderer: ") + SDL_GetError();
      return nullptr;
    }
    // The renderer and everything made on it go before the surface is handed out.
    SceneRenderer scene_renderer(renderer.get(), assets_dir, painters);
    scene_renderer.draw(frame);
    // SDL queues drawing commands; presenting carries them out, so the pixels are in the surface
    // before it is returned.
    SDL_RenderPresent(renderer.get());
  }
  return surface;
}

bool render_screenshot(Session& session, const PainterRegistry& painters,
                       const std::string& png_path, int width, int height) {
  FrameView frame = frame_view(session.runtime(), session.ads());
  frame.raw_textures = false;  // video textures belong to a window's renderer, not to this one
  std::string error;
  SurfacePtr surface = render_frame(frame, session.assets_dir(), painters, error, width, height);
  if (!surface) {
    std::cerr << "dicedare: " << error << "\n";
    return false;
  }
  if (!write_png(surface.get(), png_path, error)) {
    std::cerr << "dicedare: cannot write the screenshot " << png_path << ": " << error << "\n";
    return false;
  }
  return true;
}

}  // namespace dicedare
