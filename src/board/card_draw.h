#pragma once
// The two ways a card is drawn, shared by every board.

#include <string_view>

#include "board/board_state.h"
#include "cards/deck_tables.h"

namespace dicedare {

class Runtime;

// Takes one row of `deck` from a fresh generator seeded with the millisecond tick, records it
// as the board's last card and shows it in the card panel.
void draw_random(Runtime& rt, BoardState& st, Deck deck);
// Shows a card of fixed text; the board's last card stays as it was.
void draw_fixed(Runtime& rt, BoardState& st, std::string_view text);

}  // namespace dicedare
