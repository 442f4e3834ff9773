// A platform file that knows the game: the layering test must name each line below that does.
// Saying "token" or RollRig in a comment is no fault.
#include "board/dice.h"

void draw(const Look& look) {
  if (look.role == "token") f();  // the "dice" of a comment is no fault either
}

RollRig rig;
