#pragma once
// The frame loop of the web build keeps the desktop's shape: it gives the page back to the
// browser until the next frame is needed (Asyncify unwinds and resumes the loop).

#include <functional>

namespace dicedare {

// Gives the page back until the next animation frame after `idle_seconds` (0: the next one;
// infinity: none is due). Input on the page, a script run from the page, a face that has
// arrived or an event handed over ends the wait early. While it waits the page does no work
// at all: no animation frame is requested.
// While it sleeps (idle_seconds > 0), the browser's idle time calls `work_ahead`, one piece
// of work at a time, until it returns false or the wait ends.
void wait_for_animation_frame(double idle_seconds = 0,
                              const std::function<bool()>& work_ahead = {});
// Ends a wait_for_animation_frame() under way (callable at any time on the main thread).
void wake_frame_loop();
// Gives the page back to the browser until the values flushed so far are committed to its
// storage: nothing of a frame that flushed shows before its values are kept. Returns at once
// when no write is under way.
void wait_for_stored_values();

}  // namespace dicedare
