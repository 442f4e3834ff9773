#pragma once
// The turn steps that every board shares.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/board_rules.h"
#include "board/board_state.h"

namespace dicedare {

class Runtime;
struct Services;

// Stops token k (1-based) where it stands.
void stop_token(Runtime& rt, BoardState& st, int k);

// Lets token k (1-based) walk, then hides the card panel and the confirm button.
void release_token(Runtime& rt, BoardState& st, int k);
// The same on a board of `rules`, for a token it has; other numbers do nothing.
void move_token(Runtime& rt, const BoardRules& rules, int k);

// The landing test of token k: once its waypoint index has passed the roll beyond its start
// square (a signed comparison), stops it and returns the index; otherwise nothing.
std::optional<std::int32_t> stop_if_arrived(Runtime& rt, BoardState& st, int k);

// Closes the whole card, whichever button judged it: the card panel and both card buttons go,
// and the dice comes back if it is hidden.
void close_card(Runtime& rt, BoardState& st);

// Hides the card panel and the card buttons without bringing the dice back (the end of a game).
void put_card_away(Runtime& rt, BoardState& st);

// Whether token k (1-based) is on its way: allowed to move, and not yet stopped by the board.
bool walking(Runtime& rt, const BoardState& st, int k);

// Whether the dice must refuse a tap: a token is still walking, a card (or its buttons) waits
// to be judged, or the win panel is open.
bool turn_in_progress(Runtime& rt, const BoardState& st);

// Whether an open win panel offers to keep playing.
enum class KeepPlaying { NotOffered, Offered };

// Hides the win panel and what it may show.
void hide_win_panel(Runtime& rt, BoardState& st);
// Opens the win panel with title `title` (1-based) and the points line; the Keep playing button
// shows when it is offered.
void open_win_panel(Runtime& rt, BoardState& st, int title, std::string_view points,
                    KeepPlaying keep_playing);
// How long the win panel is on screen before its Play again takes a tap, in seconds: a tap
// meant for the card a moment before must not start a new game.
inline constexpr double play_again_delay = 1.0;
// How long a judgement (Done, Not done, a power-up's use) can be taken back, in seconds; a roll
// ends it sooner.
inline constexpr double undo_seconds = 5.0;
// Play again: a new game on this board for one life, as the menu charges; with no life left
// the panel says so and nothing else happens. Before the delay it does nothing.
void play_again(Runtime& rt, Services& services, BoardState& st);
// Lets Play again take taps once the win panel has been on screen for the delay.
void arm_play_again(Runtime& rt, BoardState& st);

// Whether token k has reached its last waypoint. A finished token is stopped: it has nowhere
// left to walk.
bool finished(Runtime& rt, const BoardState& st, int k);
// Whether both tokens of pair 1 (tokens 1, 2) or pair 2 (tokens 3, 4) are finished.
bool pair_home(Runtime& rt, const BoardState& st, int pair);

}  // namespace dicedare
