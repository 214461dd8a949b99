/*
 * Resolves the SDL_mixer functions into one process-wide table, by address in the browser build
 * and through dlopen elsewhere. Get runs Load once and hands out the table only if every function
 * was found; LoadAhead merely makes that first Get happen on another thread.
 */
#include "platform/sdl/MixerLibrary.h"

#include <SDL_mixer.h>

#include <mutex>
#include <thread>

#include "engine/Log.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace platform {
namespace {

// Written only inside Load; call_once makes those writes visible to each caller of Get, so reading
// them needs no lock.
std::once_flag loadOnce;
MixerLibrary library;
bool loaded = false;

#ifdef __EMSCRIPTEN__
void Load() {
  // Filled by position, so the order must match the members' declaration order in MixerLibrary.
  library = MixerLibrary{&Mix_OpenAudio, &Mix_AllocateChannels, &Mix_QuerySpec, &Mix_HookMusic, &Mix_HaltChannel,
                         &Mix_FreeChunk, &Mix_CloseAudio, &Mix_LoadWAV_RW, &Mix_PlayChannelTimed, &Mix_Volume,
                         &Mix_Pause, &Mix_Resume, &Mix_Playing};
  loaded = true;
}
#else
template <typename Function>
bool Find(void* lib, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(lib, name));
  return function != nullptr;
}

void Load() {
  constexpr const char* kName = "libSDL2_mixer-2.0.so.0";
  // RTLD_NOW makes an unresolved symbol fail here, not at a later call. The handle is not closed,
  // since the table points into the library.
  void* lib = dlopen(kName, RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr) {
    engine::Log::Warning(std::string("No sound mixer (") + dlerror() + "); the game plays silently");
    return;
  }
  MixerLibrary& m = library;
  // Stops at the first missing name; the table may then be half filled, but Get returns null.
  loaded = Find(lib, "Mix_OpenAudio", m.OpenAudio) && Find(lib, "Mix_AllocateChannels", m.AllocateChannels) &&
           Find(lib, "Mix_QuerySpec", m.QuerySpec) && Find(lib, "Mix_HookMusic", m.HookMusic) &&
           Find(lib, "Mix_HaltChannel", m.HaltChannel) && Find(lib, "Mix_FreeChunk", m.FreeChunk) &&
           Find(lib, "Mix_CloseAudio", m.CloseAudio) && Find(lib, "Mix_LoadWAV_RW", m.LoadWAV_RW) &&
           Find(lib, "Mix_PlayChannelTimed", m.PlayChannelTimed) && Find(lib, "Mix_Volume", m.Volume) &&
           Find(lib, "Mix_Pause", m.Pause) && Find(lib, "Mix_Resume", m.Resume) && Find(lib, "Mix_Playing", m.Playing);
  if (!loaded) engine::Log::Warning(std::string(kName) + " lacks a function the game uses; the game plays silently");
}
#endif

}  // namespace

const MixerLibrary* MixerLibrary::Get() {
  // A failed Load still returns normally, so it counts as done and is not retried.
  std::call_once(loadOnce, Load);
  return loaded ? &library : nullptr;
}

void MixerLibrary::LoadAhead() {
#ifndef __EMSCRIPTEN__
  // Detached: whoever calls Get waits in call_once for the loading in hand, not for the thread.
  std::thread([] { Get(); }).detach();
#endif
}

}  // namespace platform
