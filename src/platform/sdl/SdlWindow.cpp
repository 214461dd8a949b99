#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <stdexcept>
#include <string>

#include "engine/Log.h"

namespace platform {
namespace {

bool HasGraphicsDevice() {
#ifdef __EMSCRIPTEN__
  return true;  // the browser draws through WebGL
#endif
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return false;
}

}  // namespace

// Without a graphics device, OpenGL is Mesa drawing on the processor through an LLVM compiler:
// slower than SDL's own software renderer on these copies and some 60 MB larger. SDL's
// SDL_RENDER_DRIVER setting still chooses when given, and naming the software renderer there
// chooses it as surely as having no device does.
bool SdlWindow::UsesSoftwareRenderer(bool forced, bool headless, bool graphicsDevice, const char* renderDriver) {
  if (forced || headless) return true;
  if (renderDriver == nullptr) return !graphicsDevice;
  return SDL_strcasecmp(renderDriver, "software") == 0;
}

SdlWindow::SdlWindow(const Options& options)
    : logicalWidth_(std::max(1, options.logicalWidth)), logicalHeight_(std::max(1, options.logicalHeight)) {
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // Touches are handled as touches and the mouse as finger 0 by SdlInput; no synthesized copies.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());

  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  videoDriver_ = driver;
  headless_ = driver == "offscreen" || driver == "dummy";
  // SDL falls back to drawing offscreen when it finds no display: a window nobody could see or
  // close. Offscreen runs are for screenshots, asked for by name.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (headless_ && (asked == nullptr || asked[0] == '\0')) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error(
        "no display: the game window needs a display (DISPLAY or WAYLAND_DISPLAY); "
        "SDL_VIDEODRIVER=offscreen runs it without one");
  }
  const bool software = UsesSoftwareRenderer(options.software, headless_, HasGraphicsDevice(), SDL_GetHint(SDL_HINT_RENDER_DRIVER));

  int width = logicalWidth_, height = logicalHeight_;
  if (!headless_) {
    // Fit the portrait screen into most of the desktop's usable height, never larger than 1:1.
    SDL_Rect usable{0, 0, 1280, 1024};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    double scale = std::min({1.0, 0.9 * usable.w / logicalWidth_, 0.9 * usable.h / logicalHeight_});
    width = std::max(1, static_cast<int>(std::lround(logicalWidth_ * scale)));
    height = std::max(1, static_cast<int>(std::lround(logicalHeight_ * scale)));
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (headless_) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (window_ == nullptr) throw std::runtime_error(std::string("SDL window: ") + SDL_GetError());

  Uint32 rflags = SDL_RENDERER_TARGETTEXTURE;
  if (options.vsync && !headless_) rflags |= SDL_RENDERER_PRESENTVSYNC;
  if (!software) renderer_ = SDL_CreateRenderer(window_, -1, rflags | SDL_RENDERER_ACCELERATED);
  if (renderer_ == nullptr) {
    // The software renderer draws into the window's own surface; without this SDL would open an
    // OpenGL context (Mesa on the processor, a dozen threads) just to show that surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, rflags | SDL_RENDERER_SOFTWARE);
  }
  if (renderer_ == nullptr) {
    SDL_DestroyWindow(window_);
    throw std::runtime_error(std::string("SDL renderer: ") + SDL_GetError());
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0)
    engine::Log::Info("Window " + std::to_string(width) + "x" + std::to_string(height) + " on " + driver +
                      ", renderer " + info.name);
}

bool SdlWindow::ServerTakesBackWindows(const std::string& videoDriver) {
  return videoDriver == "x11" || videoDriver == "wayland";
}

SdlWindow::~SdlWindow() {
  if (leftToProcessEnd_) return;
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::WindowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void SdlWindow::PixelSize(int& width, int& height) const { SDL_GetRendererOutputSize(renderer_, &width, &height); }

}  // namespace platform
