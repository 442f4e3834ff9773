#pragma once
// How the board's own pieces look in the window: squares marked by their card kind, the
// players' tokens with the marker of the turn, the dice with its glow and its tumble, and the
// confetti of a win. The game hands these painters to the renderer.

#include <string_view>

#include "platform/object.h"
#include "platform/sdl/painters.h"

namespace dicedare {

// The painters of the roles "square", "token" and "dice", and the celebration of a win.
// What they read of an object's pose, which the board's scripts set: a token's `level` is its
// height in a hop, 0 (on its square) to 1 (the top of a hop); a dice's `since` is the game
// time its tumble began, negative while it has not rolled.
const PainterRegistry& board_painters();
// Adds those painters and the celebration to `painters`.
void add_board_painters(PainterRegistry& painters);

// A board square of a card kind: its own colour and mark, so a player tells the kinds apart
// at a glance. Squares of a kind without a look keep their fill from the scene.
struct SquareLook {
  Color fill;
  std::string_view glyph;  // drawn in the middle; empty for the flags drawn as shapes
  enum Flag { None, Start, Finish } flag = None;
};
const SquareLook* square_look(std::string_view kind);

// Motion. Each is drawn from the moment the game marks and lasts this long.
inline constexpr double dice_tumble_seconds = 21 * 0.05;  // as long as the roll's faces run
// With less motion (a pose's amplitude below 1) the dice turns by that share of its turns, for
// that share of the time, but never for less than a quarter of it: the faces still run their
// whole course in place.
double tumble_seconds(float amplitude);
inline constexpr double celebration_seconds = 3.2;
// How far the tumble has come at `age` seconds, eased out: 0 at the start, 1 at rest.
float tumble_progress(double age);
// The dice's glow pulses in a few steps; the step at a time into its glow. It pulses once when
// the dice is offered to a tap, then stays lit at its brightest (as it does while a panel takes
// the taps): a screen left alone comes to rest.
int dice_glow_step(double time);
inline constexpr double dice_glow_seconds = 3.14159265358979 / 6 + 2 * 3.14159265358979 / 3;
// The active player's token: a ring in its colour and a marker bobbing over it, by a whole
// number of units that changes a few times a second. It bobs three times when the turn comes
// to the token, then keeps still over it.
int turn_marker_bob(double time);
inline constexpr double turn_marker_seconds = 3.14159265358979;

}  // namespace dicedare
