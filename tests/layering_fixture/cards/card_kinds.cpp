// The cards, which are data and picking, reaching into the presentation.
#include "presentation/hints.h"
#include "generated/game_tables.h"
