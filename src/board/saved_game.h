#pragma once
// A game in progress, kept in the store so that it outlives the program: a reload of the page,
// a tab the phone discarded, a killed program. The board writes it whenever the game changes
// and reads it back when the players choose to go on; a finished game, Play again or a new game
// clears it. It is one text of the store (platform/stored_text.h) under keys of its own, with
// a check sum beside it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/object.h"

namespace dicedare {

class Store;

struct SavedGame {
  int scene = 0;  // the board's scene: 1 two players, 2 four
  struct Token {
    std::int32_t waypoint = 0;  // its follower's `waypointIndex`
    std::int32_t start = 0;     // the square its last walk ended on
    friend bool operator==(const Token&, const Token&) = default;
  };
  std::vector<Token> tokens;
  std::vector<std::int32_t> points;
  std::int32_t turn = 1;  // the dice's `whosTurn`
  std::int32_t roll = 0;  // the last roll, 0 before the first
  std::int32_t drawer = 0;
  // The own shown flags of the board's panels, buttons and cards, in the order of the names
  // the board keeps (Board::kept_flag_names).
  std::vector<char> shown;
  std::string card_text, card_header;  // the card on show and its heading
  Color card_fill;                     // the heading's colour
  std::array<std::string, 10> dares;   // what the custom-dare fields hold
  std::string chosen_dare;             // the dare chosen from them, `kendı`
  friend bool operator==(const SavedGame&, const SavedGame&) = default;
};

// The keys of the saved game: the text, and the check sum of its bytes.
inline constexpr std::string_view saved_game_key = "savedGame";
inline constexpr std::string_view saved_game_check_key = "savedGameCheck";

// Writes `game` as the saved game, whose shown flags go by `flag_names`. Writes only; the
// caller flushes.
void write_saved_game(Store& store, const SavedGame& game,
                      const std::vector<std::string>& flag_names);
// Clears the saved game; false when there was none to clear. Writes only.
bool clear_saved_game(Store& store);
// Whether some saved game is stored, sound or not.
bool has_saved_game(const Store& store);
// The saved game, its flags in the order of `flag_names`. None when there is none; when what
// is stored cannot be one (damaged, of another version, of no board), none and `problem`
// says why.
std::optional<SavedGame> read_saved_game(const Store& store,
                                         const std::vector<std::string>& flag_names,
                                         std::string& problem);
// The board scene of the saved game, without reading the rest: 0 for none or a damaged one
// (`problem` then says why).
int saved_game_scene(const Store& store, std::string& problem);

// A run's request that the board about to load go on with the saved game (the menu's Go on).
struct GoOnRequest {
  int scene = 0;  // the board's scene; 0 for none
};

}  // namespace dicedare
