// SDL2_mixer in the web build: linked into the program (a page loads no libraries at run time).
#include "platform/sdl/mixer_library.h"

namespace dicedare {

const MixerLibrary& mixer_library() {
  static const MixerLibrary library = [] {
    MixerLibrary m;
    m.Init = &Mix_Init;
    m.Quit = &Mix_Quit;
    m.OpenAudio = &Mix_OpenAudio;
    m.CloseAudio = &Mix_CloseAudio;
    m.AllocateChannels = &Mix_AllocateChannels;
    m.GroupChannels = &Mix_GroupChannels;
    m.GroupAvailable = &Mix_GroupAvailable;
    m.GroupOldest = &Mix_GroupOldest;
    m.HaltChannel = &Mix_HaltChannel;
    m.HaltGroup = &Mix_HaltGroup;
    m.FreeChunk = &Mix_FreeChunk;
    m.LoadWAV = &Mix_LoadWAV;
    m.PlayChannel = &Mix_PlayChannel;
    m.Pause = &Mix_Pause;
    m.Resume = &Mix_Resume;
    m.Volume = &Mix_Volume;
    m.Playing = &Mix_Playing;
    m.QuerySpec = &Mix_QuerySpec;
    m.loaded = true;
    return m;
  }();
  return library;
}

}  // namespace dicedare
