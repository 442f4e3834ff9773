#pragma once
// SDL2_mixer, opened at run time rather than linked: the library brings a dozen codec and synth
// libraries of its own, and loading them before main would delay the first frame. Sound opens
// only after that frame, so the library is loaded on a thread meanwhile.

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
};

// The library, loaded by the first call from any thread; once for the whole run.
const MixerLibrary& mixer_library();

}  // namespace dicedare
