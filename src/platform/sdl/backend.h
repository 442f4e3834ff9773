#pragma once
// The window backend on SDL2: draws scenes, turns mouse, touch and keyboard into taps and text,
// plays sound and video. The only part of the program that knows SDL.

#include <functional>
#include <memory>
#include <string>

namespace dicedare {

class Session;
class Audio;
class PainterRegistry;
class VideoService;

// Which renderer draws the window.
enum class RendererChoice {
  automatic,  // SDL_RENDER_DRIVER when set; else software without a GPU, hardware with one
  software,   // SDL's software renderer, presented without a GL framebuffer
  gpu,        // a hardware renderer (software when none can be made)
};

struct WindowOptions {
  RendererChoice renderer = RendererChoice::automatic;
  bool fullscreen = false;
  int width = 1280, height = 720;  // initial window size in screen points
  double quit_after_seconds = 0;   // > 0: close by itself after that long (CI smoke runs)
  // An automation script to run in the window before play goes on: it is handed the step that
  // runs, draws and presents one frame of the given length, and returns its exit code.
  std::function<int(std::function<void(float)>)> script;
};

// Sound on SDL2_mixer (sdl_audio.h). The device opens at the first update(), after the first
// frame; silent (but working) when it cannot be opened.
std::unique_ptr<Audio> make_sdl_audio(const std::string& assets_dir);
// Video on libtheora + libogg. In a window (`in_window`), a clip prepared before the window has
// shown its first frame opens only after that frame (video_frame_shown).
std::unique_ptr<VideoService> make_theora_video(const std::string& assets_dir,
                                                bool in_window = false);

// Tells a player who started the game from a desktop entry, with no terminal, why it did not
// open: a small dialog that waits for OK. Nothing happens without a display.
void show_start_refused(const std::string& message);

// Opens the window and plays until the player quits, the game's own pieces drawn by
// `painters`. Returns the process exit code.
int run_window(Session& session, const PainterRegistry& painters, const WindowOptions& options);

// Renders the current frame of the game to a PNG file with the software renderer; no display
// is needed. The picture has the scene's own size, or `width` x `height` pixels with the scene
// letterboxed in them. Returns false with a message on stderr when it could not.
bool render_screenshot(Session& session, const PainterRegistry& painters,
                       const std::string& png_path, int width = 0, int height = 0);

}  // namespace dicedare
