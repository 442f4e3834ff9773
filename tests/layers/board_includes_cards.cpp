// A board includes the cards, as it may: this one compiles, so the others fail for the arrow
// they take and not for the way they are built.
#include "cards/card_kinds.h"
