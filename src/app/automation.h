#pragma once
// The automation driver: runs the real game without a window, driven by a line-based script
// (see docs/automation.md). One command per line; `#` starts a comment.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dicedare {

class Game;

struct Command {
  int line = 0;
  std::string verb;               // "frames", "tap", "expect", ...
  std::vector<std::string> args;  // words after the verb
  std::string rest;               // the text after the verb's fixed words (type, expect text)
};

// Parses a whole script; on a malformed line returns "line L: ..." and leaves `out` partial.
std::optional<std::string> parse_script(std::string_view text, std::vector<Command>& out);

// Text of a script, an option or a file name as a message may show it on a terminal: control
// bytes (C0, DEL, C1), the bidirectional controls that would reorder what follows, and bytes
// that are not UTF-8 become \xNN or \uNNNN escapes; everything else stays as it is.
std::string printable(std::string_view text);

// Advances the game by one frame of `dt` seconds; the window passes one that also draws.
using AdvanceFrame = std::function<void(float dt)>;

// Runs the commands against a started game. Returns the exit code: 0 when every expectation
// held, 1 at the first that failed (after printing "line L: expected ..., got ..."). Without a
// frame step, frames run headless.
int run_script(Game& game, const std::vector<Command>& commands, std::ostream& out,
               AdvanceFrame step = {});

}  // namespace dicedare
