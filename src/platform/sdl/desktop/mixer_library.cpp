/*
 * Opens SDL2_mixer with dlopen at the first call of mixer_library() and fills a table of function
 * pointers from it. Callers must find loaded set before they call through the table; otherwise
 * error says what failed.
 */
#include "platform/sdl/mixer_library.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>

namespace dicedare {

namespace {

MixerLibrary load() {
  MixerLibrary m;
  // Never closed: the mixer's audio thread and its codecs live until the run ends.
  void* handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    m.error = why ? why : "libSDL2_mixer-2.0.so.0 cannot be loaded";
    return m;
  }
  bool all = true;
  auto find = [&](auto& slot, const char* name) {
    slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(handle, name));
    if (!slot) {
      // Only the first missing name is reported. The search goes on after it, and each slot not
      // found is left null.
      if (all) m.error = std::string("SDL2_mixer has no ") + name;
      all = false;
    }
  };
  find(m.Init, "Mix_Init");
  find(m.Quit, "Mix_Quit");
  find(m.OpenAudio, "Mix_OpenAudio");
  find(m.CloseAudio, "Mix_CloseAudio");
  find(m.AllocateChannels, "Mix_AllocateChannels");
  find(m.GroupChannels, "Mix_GroupChannels");
  find(m.GroupAvailable, "Mix_GroupAvailable");
  find(m.GroupOldest, "Mix_GroupOldest");
  find(m.HaltChannel, "Mix_HaltChannel");
  find(m.HaltGroup, "Mix_HaltGroup");
  find(m.FreeChunk, "Mix_FreeChunk");
  find(m.LoadWAV, "Mix_LoadWAV");
  find(m.PlayChannel, "Mix_PlayChannel");
  find(m.Pause, "Mix_Pause");
  find(m.Resume, "Mix_Resume");
  find(m.Volume, "Mix_Volume");
  find(m.Playing, "Mix_Playing");
  find(m.QuerySpec, "Mix_QuerySpec");
  m.loaded = all;
  return m;
}

}  // namespace

const MixerLibrary& mixer_library() {
  // Being a local static, it is loaded once even when several threads ask at the same time. A
  // failed load is kept as well and not tried again.
  static const MixerLibrary library = load();
  return library;
}

}  // namespace dicedare
