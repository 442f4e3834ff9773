#pragma once
// Whose turn and whose card: the highlighted panel and token of the player (or pair) to roll,
// the names on the panels and the heading of an open card. Looks only; no rule reads them.

#include <cstdint>
#include <string>
#include <string_view>

#include "board/board_state.h"

namespace dicedare {

class Runtime;

// Finds the panels, name labels and card header of the board's first `tokens` players and puts
// the names typed in the menu on the panels.
void find_turn_marks(Runtime& rt, BoardState& st, int tokens);
// Highlights the panel and the token of each player who must act, and no other: while a card
// is open the player who drew it (with the partner, on a board of `pairs`), otherwise each
// player whose turn text is shown.
void mark_turn(Runtime& rt, BoardState& st, int tokens, bool pairs);
// Writes the names of the square kinds in the legend in `language` (nothing for no language).
void name_legend(Runtime& rt, BoardState& st, std::int32_t language);
// The name player k goes by on this board: what its panel shows.
std::string board_name(Runtime& rt, const BoardState& st, int k);
// The same among other words: a typed name isolated, so that it keeps its place whatever its
// direction.
std::string name_in_text(Runtime& rt, const BoardState& st, int k);
// Heads the open card with `title` and its owners, player `first` (and `second`, when not 0),
// in the colour of the first.
void head_card(Runtime& rt, BoardState& st, std::string_view title, int first, int second = 0);

}  // namespace dicedare
