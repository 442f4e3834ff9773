// A board includes the menu, which is built on the boards: it must not compile.
#include "menu/main_menu.h"
