// The platform core reaching into the window backend, by its path from src/ and from beside
// itself.
#include "platform/sdl/colour.h"
#include "sdl/colour.h"
