#pragma once
// SDL2_mixer as the sound reaches it: a table of its functions, which each port fills its own
// way. The desktop opens the library at run time rather than linking it
// (platform/sdl/desktop/mixer_library.cpp): it brings a dozen codec and synth libraries of its
// own, and loading them before main would delay the first frame, so it is loaded on a thread
// after that frame. The page has it linked in (platform/web/mixer_linked.cpp).

#include <SDL_mixer.h>

#include <string>

namespace dicedare {

struct MixerLibrary {
  bool loaded = false;
  std::string error;  // why it is not, for the warning
  decltype(&Mix_Init) Init = nullptr;
  decltype(&Mix_Quit) Quit = nullptr;
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_GroupChannels) GroupChannels = nullptr;
  decltype(&Mix_GroupAvailable) GroupAvailable = nullptr;
  decltype(&Mix_GroupOldest) GroupOldest = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_HaltGroup) HaltGroup = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_LoadWAV) LoadWAV = nullptr;
  decltype(&Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&Mix_Pause) Pause = nullptr;
  decltype(&Mix_Resume) Resume = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
  decltype(&Mix_QuerySpec) QuerySpec = nullptr;
};

// The library, loaded by the first call from any thread; once for the whole run.
const MixerLibrary& mixer_library();

}  // namespace dicedare
