#pragma once
// The names the players type in the menu, each a text of the store (platform/stored_text.h)
// under "playerName<k>".

#include <cstddef>
#include <string>
#include <string_view>

namespace dicedare {

class Store;

inline constexpr std::size_t player_name_max_chars = 12;

// Player k's (1 to 4) display name: the name typed in the menu, or "P<k>" when none is.
std::string player_name(const Store& store, int k);
// The typed name of player k, empty when none is stored (or what is stored is not a name).
std::string stored_player_name(const Store& store, int k);
// Keeps `name` (spaces around it dropped) as player k's name; an empty one brings the default
// back. A name over the length limit is refused whole: false, and the name before it stays.
// Writes only; the caller flushes.
bool store_player_name(Store& store, int k, std::string_view name);

}  // namespace dicedare
