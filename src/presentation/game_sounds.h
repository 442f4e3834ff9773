#pragma once
// The game's own sounds, one clip for each moment of a turn, and the short party a win gets.
// They only decorate: nothing of the game waits for them or depends on them.

#include <string_view>

#include "platform/object.h"

namespace dicedare {

class Runtime;

enum class Cue { Roll, Step, Card, Done, NotDone, PowerUp, Win };

// The clip of a cue, a path in the assets folder.
std::string_view cue_clip(Cue cue);
// Asks the run's audio to have every cue's clip ready before it is first played.
void prepare_cues(Runtime& rt);
// Plays the cue's clip once through the run's audio (nothing without one).
void play_cue(Runtime& rt, Cue cue);

// Celebrates a win on `where` (a winner banner or panel): confetti bursts from it for a few
// seconds and the win sound plays.
void celebrate(Runtime& rt, ObjectRef where);

}  // namespace dicedare
