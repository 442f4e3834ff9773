#pragma once
// The frame loop of the web build keeps the desktop's shape: it gives the page back to the
// browser until the next animation frame (Asyncify unwinds and resumes the loop).

namespace dicedare {

void wait_for_animation_frame();
// Gives the page back to the browser until the values flushed so far are committed to its
// storage: nothing of a frame that flushed shows before its values are kept. Returns at once
// when no write is under way.
void wait_for_stored_values();

}  // namespace dicedare
