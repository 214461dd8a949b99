// Preloaded (LD_PRELOAD) into the game or the baseline window by the start-up measurement
// (scripts/startup-perf.py), so both are timed the same way and neither carries code for it.
// At the process's first SDL_RenderPresent it writes the monotonic clock, in nanoseconds, to the
// file named by FIRST_PRESENT_FILE; with FIRST_PRESENT_QUIT=1 it then posts SDL_QUIT, as a player
// closing the window right after the first frame would, so the process's exit is timed too.
// FIRST_PRESENT_SHOT=FILE.bmp saves that first frame, to see what the figure is of (slower: not
// for timed runs).
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

bool presented = false;

void SaveShot(SDL_Renderer* renderer) {
  const char* path = std::getenv("FIRST_PRESENT_SHOT");
  int w = 0, h = 0;
  if (path == nullptr || SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return;
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (shot == nullptr) return;
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0)
    SDL_SaveBMP(shot, path);
  SDL_FreeSurface(shot);
}

void NoteFirstPresent() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  if (const char* path = std::getenv("FIRST_PRESENT_FILE")) {
    if (FILE* f = std::fopen(path, "w")) {
      std::fprintf(f, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
      std::fclose(f);
    }
  }
  const char* quit = std::getenv("FIRST_PRESENT_QUIT");
  if (quit != nullptr && std::strcmp(quit, "1") == 0) {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
  }
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  if (!presented) SaveShot(renderer);
  real(renderer);
  if (!presented) {
    presented = true;
    NoteFirstPresent();
  }
}
