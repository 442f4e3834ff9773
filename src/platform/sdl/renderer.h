#pragma once
// Draws a frame of the game: the scene's visible objects in tree order, each by its look and
// components, then the ad on show over everything. Driven by the scene data alone; it never
// changes the scene.

#include <SDL.h>

#include <string>

#include "platform/ads.h"
#include "platform/object.h"
#include "platform/sdl/canvas.h"

namespace dicedare {

class Scene;
class SpriteTable;
class Runtime;

// Everything one frame shows.
struct FrameView {
  const Scene* scene = nullptr;
  const SpriteTable* sprites = nullptr;
  ObjectRef focused;  // the input field that has the keyboard
  double time = 0;    // game time in seconds, for the caret's blink and gentle motion
  AdOverlay ad;
  bool raw_textures = true;  // raw images show their textures (made on the same renderer)
};

FrameView frame_view(const Runtime& runtime, const AdService* ads);

class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, const std::string& assets_dir)
      : canvas_(renderer, assets_dir) {}

  // Draws the frame over the renderer's whole output, the scene letterboxed in it.
  void draw(const FrameView& frame);

  // Where the last frame put the scene in the output.
  const Viewport& viewport() const { return canvas_.viewport(); }
  Canvas& canvas() { return canvas_; }

 private:
  void draw_object(const FrameView& frame, const SceneObject& o, bool focused);
  Canvas canvas_;
  std::vector<char> visible_;
};

}  // namespace dicedare
