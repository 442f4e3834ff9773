// The cards, which are data and picking, reaching into the presentation.
#include "generated/game_tables.h"
#include "presentation/hints.h"
