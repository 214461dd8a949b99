#include "SdlPlatform.h"

#include <SDL.h>

#include <algorithm>

namespace {

platform::SdlWindow::Options WindowOptions(const driver::DriverOptions& options) {
  platform::SdlWindow::Options w;
  w.logicalWidth = options.screenWidth;
  w.logicalHeight = options.screenHeight;
  w.vsync = !options.fast;
  return w;
}

}  // namespace

SdlPlatform::SdlPlatform(const driver::DriverOptions& options)
    : window_(WindowOptions(options)), renderer_(window_.renderer()), audio_(window_.headless()), fast_(options.fast) {}

double SdlPlatform::Frame(engine::World& world, driver::EngineWiring& wiring) {
  int ww = 0, wh = 0;
  window_.WindowSize(ww, wh);
  auto fit = platform::ScreenFit::Compute(window_.logicalWidth(), window_.logicalHeight(), ww, wh);
  platform::SdlInput::Frame input = input_.Poll(fit);
  for (const auto& e : input.events) wiring.Enqueue(e);
  if (input.paused) world.ApplicationPause(*input.paused);
  if (input.quit) return -1;

  const uint64_t freq = SDL_GetPerformanceFrequency();
  uint64_t now = SDL_GetPerformanceCounter();
  double delta = 1.0 / 60.0;
  if (!fast_) {
    // Keep to 60 frames a second when the renderer does not wait for vsync.
    if (lastFrame_ != 0) {
      double since = static_cast<double>(now - lastFrame_) / static_cast<double>(freq);
      if (since < 1.0 / 60.0) {
        SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - since) * 1000.0));
        now = SDL_GetPerformanceCounter();
      }
      delta = std::clamp(static_cast<double>(now - lastFrame_) / static_cast<double>(freq), 0.0, 0.25);
    }
    lastFrame_ = now;
  }
  world.Step(delta);
  return delta;
}

bool SdlPlatform::Screenshot(const std::string& path, std::string& error) {
  if (renderer_.SaveScreenshot(path)) return true;
  error = SDL_GetError();
  return false;
}
