// The page's own file may ask: this is no fault.
#ifdef __EMSCRIPTEN__
#endif
