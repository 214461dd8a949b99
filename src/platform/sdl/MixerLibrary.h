#pragma once
// SDL_mixer as the window reaches it. On the desktop it is looked up at run time: with its
// codecs it loads some thirty libraries (about 4 ms) that no first frame should wait for, so the
// window starts loading it on a thread of its own once its first frame is up, and the sound takes
// it at the first play. The browser build links it.
#include <SDL.h>

struct Mix_Chunk;

namespace platform {

struct MixerLibrary {
  int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
  int (*AllocateChannels)(int count) = nullptr;
  int (*QuerySpec)(int* frequency, Uint16* format, int* channels) = nullptr;
  void (*HookMusic)(void (*hook)(void*, Uint8*, int), void* arg) = nullptr;
  int (*HaltChannel)(int channel) = nullptr;
  void (*FreeChunk)(Mix_Chunk* chunk) = nullptr;
  void (*CloseAudio)() = nullptr;
  Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* src, int freeSrc) = nullptr;
  int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
  int (*Volume)(int channel, int volume) = nullptr;
  void (*Pause)(int channel) = nullptr;
  void (*Resume)(int channel) = nullptr;
  int (*Playing)(int channel) = nullptr;

  // The library, loaded once for the process; null (with a log line) when it cannot be.
  static const MixerLibrary* Get();
  // Starts Get's loading on a thread of its own, so that a later Get finds it done or waits less.
  static void LoadAhead();
};

}  // namespace platform
