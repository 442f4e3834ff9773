#pragma once
// The texts of a board that name players: whose roll it is, who comes next while a card is
// open, who won and in which place. Each names a player by the name typed in the menu, set
// apart from the words around it, or by the language's own "Player N" when none was typed.

#include <cstdint>
#include <string>
#include <string_view>

#include "generated/game_tables.h"

namespace dicedare {

// The texts of language `language` (English for no language).
const tables::ProgramTexts& composed_texts_of(std::int32_t language);

// Writes `pattern` into `out` with its placeholders filled: {n} with `number`, {name} and {a}
// with `first`, {b} with `second`. Reuses `out`'s storage.
void compose(std::string& out, std::string_view pattern, int number, std::string_view first = {},
             std::string_view second = {});

// A typed name as it stands among other words: isolated, so that a name in another direction
// (an Arabic name among Latin ones) neither moves nor moves what is around it.
std::string isolated(std::string_view name);

}  // namespace dicedare
