// The platform core includes the window backend: it must not compile.
#include "platform/sdl/colour.h"
