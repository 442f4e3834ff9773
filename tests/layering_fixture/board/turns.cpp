// A board reaching into the menu, which is built on the boards: by its path, by "../" and as
// a <...> include. The cards are its to read.
#include <menu/main_menu.h>

#include "../menu/main_menu.h"
#include "cards/card_kinds.h"
#include "menu/main_menu.h"
