#pragma once
// The turn steps that every board shares.

#include <cstdint>
#include <optional>

#include "board/board_state.h"

namespace dicedare {

class Runtime;

// Stops token k (1-based) where it stands.
void stop_token(Runtime& rt, BoardState& st, int k);

// Lets token k (1-based) walk, then hides the card panel and the confirm button.
void release_token(Runtime& rt, BoardState& st, int k);

// The landing test of token k: once its waypoint index has passed the roll beyond its start
// square (a signed comparison), stops it and returns the index; otherwise nothing.
std::optional<std::int32_t> stop_if_arrived(Runtime& rt, BoardState& st, int k);

// Closes the card: if the card panel is shown, hides `own` (the button that was pressed) and
// the panel; then hides `own` if it is still shown, and shows the dice if it is hidden.
void close_card(Runtime& rt, BoardState& st, ObjectRef own);

// Whether token k has reached its last waypoint.
bool finished(Runtime& rt, const BoardState& st, int k);

}  // namespace dicedare
