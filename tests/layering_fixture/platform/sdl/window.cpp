// A shared file of the backend that asks which port it is built for.
#ifdef __EMSCRIPTEN__
#endif
