#pragma once
// The frame loop of the web build keeps the desktop's shape: it gives the page back to the
// browser until the next animation frame (Asyncify unwinds and resumes the loop).

namespace dicedare {

void wait_for_animation_frame();

}  // namespace dicedare
