#pragma once
// What a port of the window backend supplies: the few places where the desktop program and the
// page differ. The rest of platform/sdl/ is shared and calls only these. Each port implements
// every function below in files of its own, which the build chooses: the desktop's in
// platform/sdl/desktop/, the page's in platform/web/.

#include <SDL.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/sdl/input.h"

namespace dicedare {

class Session;

// --- The window ---------------------------------------------------------------------------

// Flags the port's window is opened with besides being resizable.
Uint32 port_window_flags();
// After the window's first frame is out: what the port does with it then (the desktop sets the
// window's icon, which would only have delayed that frame).
void port_first_frame_shown(SDL_Window* window, const std::string& assets_dir);
// The language the game speaks from now on (a tag such as "de"): the page names it in its
// <html lang>, so that the browser and its screen readers take the page's words for that
// language; the desktop has nothing to tell.
void port_language(std::string_view tag);
// Before each frame: sizes the window's pixels to the screen they are seen on, and returns the
// window points per CSS pixel (PointerSpace::points_per_css). The page gives its canvas as many
// pixels as the screen has under it, up to a ratio its frames keep up with; the desktop's
// window is the window system's, drawn at its own density, and 1 is returned.
float port_follow_screen(SDL_Window* window);
// After each frame: where the scene now lies on the screen (the page lays its own elements over
// the scene's boxes by it).
void port_space_shown(const PointerSpace& space);

// Whether there is a GPU to draw with that is not a software rasteriser (see
// make_window_renderer): the desktop's render node, the page's WebGL as the browser names it.
// `why` says what was found when there is none.
bool port_gpu_present(std::string& why);
// Whether a phone-sized window gets the phone's own layouts: the page's does; the desktop's
// window keeps the landscape and portrait ones at any size.
bool port_phone_layouts();
// The window's size in CSS pixels, which the phone's layouts are chosen by: the page's canvas's
// CSS size (its window is sized in device pixels); the desktop's window size in points.
void port_css_size(SDL_Window* window, int& w, int& h);

// --- How a frame waits --------------------------------------------------------------------

// What the frame loop knows when it waits for its next frame.
struct FrameWait {
  double idle = 0;          // seconds until the next frame is needed: 0 for the display's next
  double frame_budget = 0;  // seconds of one frame at the display's rate
  double spent = 0;         // seconds the frame just run has taken
  // The loop's own wait: sleeps up to `seconds`, handling the events that come, ending at the
  // first of them when `until_event`.
  std::function<void(double seconds, bool until_event)> sleep;
  // One piece of the work that would otherwise fall on a frame to come; false when none is left.
  std::function<bool()> work_ahead;
};
// Waits for the next frame: the desktop paces itself in the loop's own event wait, the page
// gives itself back to the browser until an animation frame.
void wait_for_frame(const FrameWait& wait);
// Ends the wait under way early (an event was handed over from another thread or the page).
void wake_frame_wait();
// Before a frame that follows the player's action is drawn: waits until what the run flushed
// is kept (the page's storage commits after the flush; on the desktop a flush returns once it
// is on disk, so nothing is left to wait for).
void wait_until_stored();

// --- How a frame is presented -------------------------------------------------------------

// Whether frames on `renderer` put on screen only what they redrew: a software renderer's frame
// buffer keeps its picture between frames, in the page and in a desktop window alike; a
// hardware renderer presents whole frames SDL's way.
bool presents_changes_only(SDL_Renderer* renderer);
// Puts on screen the areas of the frame that were drawn (`whole`: all of it). False when it
// could not (the canvas is being resized): the caller presents SDL's way and draws whole frames.
bool present_changes(SDL_Renderer* renderer, bool whole, std::span<const SDL_Rect> areas);

// --- The controls beyond the canvas -------------------------------------------------------

// Follows, after each frame, the field that has the typing and the controls a tap reaches: the
// desktop turns SDL's text input on while a field has the typing, with the input method's
// window beside the field; the page keeps elements of its own over the canvas (a text input
// over each field, a button for each control, for screen readers and the phone's keyboard)
// and says what the scene announces.
class ControlFollower {
 public:
  virtual ~ControlFollower() = default;
  // Follows the session's run now. The ad on show takes every tap and key: nothing beneath it
  // can be reached.
  virtual void follow(const PointerSpace& space) = 0;
};
std::unique_ptr<ControlFollower> make_control_follower(Session& session);

// --- How the mixer is loaded and sound is run ---------------------------------------------

// Whether sound has threads of its own: on the desktop the mixer library loads on a thread
// and a worker decodes clips; the page has one thread, which does both a piece per frame.
bool sound_on_threads();
// Sound started (`sounding`) or everything has been silent for a while: the page resumes or
// rests its audio context. (The desktop closes its device after a silence instead, in
// sdl_audio.cpp, which its threads allow.)
void sound_sounding(bool sounding);

}  // namespace dicedare
