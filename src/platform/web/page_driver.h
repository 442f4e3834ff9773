#pragma once
// The automation driver for the page: dicedare_script(TEXT), exported to JavaScript, runs a
// script against the game as it plays, between two frames, and prints what the desktop
// driver prints. Its frames run without drawing; the next animation frame shows the result.

namespace dicedare {

class Game;

// The game that dicedare_script drives from now on.
void drive_from_page(Game& game);

}  // namespace dicedare
