// Cards, which are data and picking, include the presentation: it must not compile.
#include "presentation/hints.h"
