#pragma once
// The automation driver for the page: dicedare_script(TEXT), exported to JavaScript, runs a
// script against the game as it plays, between two frames, and prints what the desktop
// driver prints. Its frames run without drawing; the next animation frame shows the result.

#include <functional>

namespace dicedare {

class Scene;

// Runs the text of a script and gives the driver's exit code: 0 when every expectation held,
// 1 at the first that failed, 2 for a malformed script.
using PageScriptRunner = std::function<int(const char* text)>;

// What dicedare_script runs from now on.
void drive_from_page(PageScriptRunner run);

// Tells the page which scene the game shows now (it keeps the screen awake on a board).
void tell_page_scene(int number);

// What the page asks of the game as it plays, beside scripts: the scene on show (for
// dicedare_controls_in, which keeps the full-screen button off the controls) and less motion
// (dicedare_reduced_motion, when the browser's prefers-reduced-motion changes).
struct PageGame {
  std::function<const Scene*()> scene;
  std::function<void(bool)> reduce_motion;
};
void serve_page(PageGame game);

}  // namespace dicedare
