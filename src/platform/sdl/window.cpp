// The game in a window: one frame loop that reads input, advances the ad on show and the run,
// and draws, until the players quit.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ads.h"
#include "platform/scene.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/frame_step.h"
#include "platform/sdl/input.h"
#include "platform/sdl/object_drawer.h"
#include "platform/sdl/port.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/renderer_choice.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/theora_video.h"
#include "platform/session.h"
#include "platform/video.h"

namespace dicedare {

namespace {

struct SdlVideo {
  bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  ~SdlVideo() {
    if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
};

PointerSpace pointer_space(SDL_Window* window, SDL_Renderer* renderer, const Viewport& viewport,
                           const Scene* scene, float points_per_css) {
  PointerSpace s;
  s.points_per_css = points_per_css;
  SDL_GetWindowSize(window, &s.window_w, &s.window_h);
  SDL_GetRendererOutputSize(renderer, &s.output_w, &s.output_h);
  s.viewport = viewport;
  s.scene_w = scene ? scene->width() : 0;
  s.scene_h = scene ? scene->height() : 0;
  return s;
}

// Arranges the scenes for the window's shape, and keeps the window from shrinking below half
// the canvas of the layout it shows, so no text is ever drawn at less than half its size.
// Gives the size in CSS pixels it arranged for.
std::pair<int, int> follow_shape(SDL_Window* window, Runtime& runtime, int& min_w, int& min_h) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  int css_w = 0, css_h = 0;
  port_css_size(window, css_w, css_h);
  runtime.set_layout(layout_for(css_w, css_h, port_phone_layouts()), aspect_of(css_w, css_h));
  const Scene* scene = runtime.scene();
  if (!scene) return {css_w, css_h};
  const int want_w = static_cast<int>(scene->width() / 2);
  const int want_h = static_cast<int>(scene->height() / 2);
  if (want_w != min_w || want_h != min_h) {
    min_w = want_w;
    min_h = want_h;
    SDL_SetWindowMinimumSize(window, min_w, min_h);  // grows a smaller window at once
  } else if ((w < min_w || h < min_h) &&
             !(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP)) {
    // Without a window manager nothing holds the window to its minimum.
    SDL_SetWindowSize(window, std::max(w, min_w), std::max(h, min_h));
  }
  return {css_w, css_h};
}

// Fullscreen on the desktop's resolution. SDL asks the window manager for it and takes the
// window to be screen-sized at once; with no window manager nothing resizes the window, and the
// game would draw a screen-sized frame into the old window, cropped, until the next resize. So
// the window is first moved and sized to cover its display itself (a window manager then
// fullscreens it as usual), and leaving puts back the size and place it had.
class Fullscreen {
 public:
  explicit Fullscreen(SDL_Window* window) : window_(window) {}

  bool on() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }
  void toggle() { on() ? leave() : enter(); }
  void enter() {
    if (on()) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_Rect screen;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayBounds(display, &screen) == 0) {
      SDL_SetWindowPosition(window_, screen.x, screen.y);
      SDL_SetWindowSize(window_, screen.w, screen.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  void leave() {
    if (!on()) return;
    SDL_SetWindowFullscreen(window_, 0);
    if (windowed_.w > 0 && windowed_.h > 0) {
      SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
      SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
  }

 private:
  SDL_Window* window_;
  SDL_Rect windowed_{0, 0, 0, 0};  // before entering; empty when started in fullscreen
};

// Whether SDL has a display to open the window on. Without one SDL would fall back to an
// invisible offscreen window that nobody can play or close; it is taken only when asked for by
// name. Says why on stderr when there is none.
bool display_found(const SdlVideo& video) {
  const char* driver = video.ok ? SDL_GetCurrentVideoDriver() : nullptr;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (video.ok && driver &&
      !((std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(asked && *asked)))
    return true;
  std::cerr << "dicedare: the game needs a display to open its window on, and there is none";
  if (!video.ok) std::cerr << " (" << SDL_GetError() << ")";
  std::cerr << ".\nSet DISPLAY or WAYLAND_DISPLAY, or run it without a window: dicedare "
               "--headless --script FILE, or --screenshot FILE for one frame.\n";
  return false;
}

WindowPtr open_window(const WindowOptions& options) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | port_window_flags();
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  WindowPtr window(SDL_CreateWindow("Dice & Dare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(320, options.width), std::max(180, options.height),
                                    flags));
  if (!window) std::cerr << "dicedare: cannot open a window: " << SDL_GetError() << "\n";
  return window;
}

// SDL_LOGGING=render=info (or verbose, debug) names the renderer taken and why. SDL reads that
// variable only from 2.28 on; the game reads its render entry itself.
void follow_render_logging() {
  const char* logging = SDL_getenv("SDL_LOGGING");
  if (!logging) return;
  const std::string_view v(logging);
  for (const char* level : {"render=info", "render=verbose", "render=debug"})
    if (v.find(level) != std::string_view::npos)
      SDL_LogSetPriority(SDL_LOG_CATEGORY_RENDER, SDL_LOG_PRIORITY_INFO);
}

RendererPtr open_renderer(SDL_Window* window, RendererChoice choice) {
  follow_render_logging();
  std::string why;
  RendererPtr renderer(make_window_renderer(window, choice, why, port_gpu_present));
  if (renderer)
    SDL_LogInfo(SDL_LOG_CATEGORY_RENDER, "renderer: %s", why.c_str());
  else
    std::cerr << "dicedare: cannot make a renderer: " << SDL_GetError() << "\n";
  return renderer;
}

// The seconds of one frame at the display's refresh rate (60 Hz when it does not say).
double frame_seconds(SDL_Window* window) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  const int hz =
      display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
          ? mode.refresh_rate
          : 60;
  return 1.0 / hz;
}

// The window's frame loop: what it keeps between frames as members, one method for each kind
// of event. Made once the window and its renderer are open; the run is looked up anew every
// frame, as a script's `restart` replaces it.
class WindowLoop {
 public:
  WindowLoop(Session& session, const PainterRegistry& painters, const WindowOptions& options,
             SDL_Window* window, SDL_Renderer* renderer)
      : session_(session),
        options_(options),
        window_(window),
        renderer_(renderer),
        videos_(session.runtime().services().video),
        // Frames are paced to the display even where vsync is missing or does not block.
        frame_budget_(frame_seconds(window)),
        // Asleep in the event wait, the loop wakes for an event handed over from another thread.
        wake_event_(SDL_RegisterEvents(1)),
        frames_(session, renderer, painters, [wake = wake_event_] { post_wake(wake); }),
        input_(session.runtime(), session.ads()),
        fullscreen_(window),
        controls_(make_control_follower(session)),
        following_(session.run_number()),
        frequency_(SDL_GetPerformanceFrequency()),
        started_(SDL_GetPerformanceCounter()),
        last_(started_) {
    input_.clipboard = clipboard_text;
    next_.frame_budget = frame_budget_;
    next_.sleep = [this](double seconds, bool until_event) { wait(seconds, until_event); };
    next_.work_ahead = [this] { return frames_.work_ahead(); };
    SDL_StopTextInput();  // off until a field has the keyboard
    measure_texts(session.runtime());
  }
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  // Runs the options' script in the window, if there is one, then plays until the window
  // closes. Returns the exit code.
  int run() {
    if (options_.script) {
      scripted_ = true;
      const int rc = options_.script([this](float dt) {
        if (running_) frame(dt);
      });
      scripted_ = false;
      if (rc != 0) {
        exit_code_ = rc;
        running_ = false;
      }
    }
    while (running_) frame(0);
    if (!session_.save_at_exit()) {
      // Said for a second before the window goes; another close ends it sooner.
      frames_.show_unsaved_at_exit();
      const Uint64 from = SDL_GetPerformanceCounter();
      for (double left = 1; left > 0; left = 1 - seconds_since(from)) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, static_cast<int>(std::ceil(left * 1000))) &&
            e.type == SDL_QUIT)
          break;
      }
    }
    return exit_code_;
  }

 private:
  static void post_wake(Uint32 wake_event) {
    wake_frame_wait();
    if (wake_event == Uint32(-1)) return;
    SDL_Event e{};
    e.type = wake_event;
    SDL_PushEvent(&e);
  }
  static std::string clipboard_text() {
    std::string text;
    if (char* clip = SDL_GetClipboardText()) {
      text = clip;
      SDL_free(clip);
    }
    return text;
  }
  double seconds_since(Uint64 from) const {
    return double(SDL_GetPerformanceCounter() - from) / double(frequency_);
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_KEYDOWN:
      case SDL_MOUSEBUTTONDOWN:
      case SDL_FINGERDOWN:
      case SDL_TEXTINPUT:
      case SDL_MOUSEWHEEL: frames_.player_acted(); break;
      default: break;
    }
    switch (e.type) {
      case SDL_QUIT: running_ = false; break;
      case SDL_KEYDOWN: key_down(e); break;
      case SDL_RENDER_TARGETS_RESET: frames_.scene_renderer().forget_layer(); break;
      case SDL_RENDER_DEVICE_RESET: device_reset(); break;
      // Shown again, exposed or resized: the window's picture is stale. The pointer leaving
      // the window also takes the hover look off what it was over.
      case SDL_WINDOWEVENT:
        input_.handle(e, space_);
        frames_.redraw();
        break;
      default:
        if (e.type != wake_event_) input_.handle(e, space_);
        break;
    }
  }
  void key_down(const SDL_Event& e) {
    if (e.key.keysym.sym == SDLK_F11) {
      fullscreen_.toggle();
    } else if (e.key.keysym.sym == SDLK_ESCAPE) {
      // Escape closes the open panel first; with none open it leaves fullscreen.
      if (!input_.handle(e, space_)) fullscreen_.leave();
    } else {
      input_.handle(e, space_);
    }
  }
  // Every texture is gone: the drawing starts afresh, videos included.
  void device_reset() {
    frames_.reset_renderer();
    if (videos_) {
      set_video_renderer(*videos_, nullptr);
      set_video_renderer(*videos_, renderer_);
    }
  }
  // The run's way to learn how large the window draws a text (the automation's `boxes`).
  void measure_texts(Runtime& runtime) {
    runtime.drawn_text_size = [this](const SceneObject& o) {
      return drawn_text_size(frames_.scene_renderer().canvas(), o);
    };
  }
  // A restart made a new run: input goes to it, and its first frame is drawn whole.
  void follow_run(Runtime& runtime) {
    if (session_.run_number() == following_) return;
    input_.follow(runtime);
    measure_texts(runtime);
    frames_.scene_renderer().forget_layer();
    frames_.redraw();
    following_ = session_.run_number();
  }

  // Sleeps until `seconds` have passed, at most until the window is to close by itself, and
  // handles the events that come meanwhile: the first one ends the sleep when `until_event`
  // (they may change the picture); a quit always does.
  void wait(double seconds, bool until_event) {
    const Uint64 from = SDL_GetPerformanceCounter();
    if (options_.quit_after_seconds > 0 && !scripted_)
      seconds = std::min(seconds, options_.quit_after_seconds - seconds_since(started_));
    while (running_) {
      const double left = seconds - seconds_since(from);
      if (left <= 0) return;
      const int ms = std::isfinite(left) ? static_cast<int>(std::ceil(left * 1000)) : -1;
      SDL_Event e;
      if (!SDL_WaitEventTimeout(&e, ms)) return;
      handle(e);
      if (until_event) return;
    }
  }

  // One frame: input, then the frame's step (the ad on show, the run, drawing if anything
  // changed). `fixed_dt` > 0 replaces the measured frame time (scripts run in the window keep
  // game time).
  void frame(double fixed_dt) {
    Runtime& runtime = session_.runtime();
    follow_run(runtime);
    // A face the page fetched for a text has come: every text is laid out anew.
    if (take_arrived_fonts()) frames_.reset_renderer();
    // The shape first: the window's pixels are then sized within the minimum of its layout.
    const auto arranged_for = follow_shape(window_, runtime, min_w_, min_h_);
    points_per_css_ = port_follow_screen(window_);
    // The page finds its canvas's new CSS size only now: the layout follows it in this frame.
    int css_w = 0, css_h = 0;
    port_css_size(window_, css_w, css_h);
    if (std::pair{css_w, css_h} != arranged_for) follow_shape(window_, runtime, min_w_, min_h_);
    space_ = pointer_space(window_, renderer_, frames_.scene_renderer().viewport(), runtime.scene(),
                           points_per_css_);
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    if (!running_) return;  // closed: not one more frame
    const Uint64 now = SDL_GetPerformanceCounter();
    // After a sleep the game catches up with the clock (a countdown keeps time); frames in a
    // row are kept short so that motion never jumps far.
    double dt = double(now - last_) / double(frequency_);
    if (moving_) dt = std::min(0.1, dt);
    if (fixed_dt > 0) dt = fixed_dt;
    last_ = now;
    frames_.step(dt, fixed_dt <= 0);
    port_space_shown(pointer_space(window_, renderer_, frames_.scene_renderer().viewport(),
                                   runtime.scene(), points_per_css_));
    if (runtime.quit_requested()) {
      if (!runtime.error().empty()) {
        std::cerr << "dicedare: " << runtime.error() << "\n";
        exit_code_ = 1;
      }
      running_ = false;
      return;
    }
    if (options_.quit_after_seconds > 0 && !scripted_ &&
        seconds_since(started_) >= options_.quit_after_seconds)
      running_ = false;
    if (!first_frame_shown_) {
      port_first_frame_shown(window_, session_.assets_dir());
      first_frame_shown_ = true;
    }
    if (const std::string_view tag = runtime.system_texts().language; tag != told_language_) {
      told_language_ = tag;
      port_language(tag);
    }
    controls_->follow(space_);
    follow_screen_saver();
    if (fixed_dt > 0) return;
    pace(now);
  }

  // SDL holds the screen saver off by itself, by resetting it twice a minute while its events
  // are pumped (an X request that wakes the server); only a game being played needs that.
  // One who allows the screen saver outright (SDL_VIDEO_ALLOW_SCREENSAVER=1) keeps it.
  void follow_screen_saver() {
    if (SDL_GetHintBoolean(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, SDL_FALSE)) return;
    const bool awake = session_.keeps_screen_awake();
    if (awake == screen_awake_) return;
    screen_awake_ = awake;
    if (awake)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }

  // Waits for the next frame: the display's next one while something moves, else until
  // something is due or input comes.
  void pace(Uint64 frame_start) {
    next_.idle = frames_.idle_for();
    next_.spent = seconds_since(frame_start);
    moving_ = next_.idle <= 0;
    wait_for_frame(next_);
  }

  Session& session_;
  const WindowOptions& options_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  VideoService* videos_;
  double frame_budget_;
  Uint32 wake_event_;
  FrameStep frames_;
  InputRouter input_;
  Fullscreen fullscreen_;
  std::unique_ptr<ControlFollower> controls_;
  std::uint64_t following_;  // the run the input goes to
  PointerSpace space_;
  int min_w_ = 0, min_h_ = 0;
  float points_per_css_ = 1;
  Uint64 frequency_, started_, last_;
  bool running_ = true;
  bool first_frame_shown_ = false;
  FrameWait next_;         // what the wait for the next frame knows
  bool scripted_ = false;  // a script is running: its frames are not cut by --quit-after
  bool moving_ = true;     // the last frame asked for the next one at the display's rate
  int exit_code_ = 0;
  // What the port was last told the game speaks.
  std::string told_language_;
  // Whether SDL holds the screen saver off; it starts so.
  bool screen_awake_ = true;
};

}  // namespace

int run_window(Session& session, const PainterRegistry& painters, const WindowOptions& options) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SdlVideo video;
  if (!display_found(video)) return 1;
  WindowPtr window = open_window(options);
  if (!window) return 1;
  RendererPtr renderer = open_renderer(window.get(), options.renderer);
  if (!renderer) return 1;
  VideoService* videos = session.runtime().services().video;
  if (videos) set_video_renderer(*videos, renderer.get());
  int exit_code = 0;
  {
    WindowLoop loop(session, painters, options, window.get(), renderer.get());
    exit_code = loop.run();
  }
  // Video textures die with the renderer; the playbacks must let go of them first.
  if (videos) set_video_renderer(*videos, nullptr);
  return exit_code;
}

}  // namespace dicedare
