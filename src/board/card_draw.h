#pragma once
// The two ways a card is drawn, shared by every board.

#include <string_view>

#include "board/board_state.h"
#include "cards/card_levels.h"
#include "cards/deck_tables.h"

namespace dicedare {

class Runtime;

// Takes one row of `deck` from a fresh generator seeded with the millisecond tick, records it
// as the board's last card and shows it in the card panel. At the level the group chose (the
// store's `cardLevel`) a row above it or a risky one gives way to the next allowed row of the
// deck; with no row allowed at all, `none_allowed` is shown as a fixed card instead.
void draw_random(Runtime& rt, BoardState& st, Deck deck, std::string_view none_allowed);
// Shows a card of fixed text; the board's last card stays as it was.
void draw_fixed(Runtime& rt, BoardState& st, std::string_view text);

// The level the group chose, as the store holds it.
CardLevel chosen_card_level(const Runtime& rt);

}  // namespace dicedare
