#pragma once
// The automation driver for the page: dicedare_script(TEXT), exported to JavaScript, runs a
// script against the game as it plays, between two frames, and prints what the desktop
// driver prints. Its frames run without drawing; the next animation frame shows the result.

#include <functional>

namespace dicedare {

// Runs the text of a script and gives the driver's exit code: 0 when every expectation held,
// 1 at the first that failed, 2 for a malformed script.
using PageScriptRunner = std::function<int(const char* text)>;

// What dicedare_script runs from now on.
void drive_from_page(PageScriptRunner run);

// Tells the page which scene the game shows now (it keeps the screen awake on a board).
void tell_page_scene(int number);

}  // namespace dicedare
