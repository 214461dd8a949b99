#include "SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <string>

#include "engine/Log.h"
#include "engine/Renderer2D.h"
#include "engine/Screen.h"
#include "platform/sdl/MixerLibrary.h"

namespace {

platform::SdlWindow::Options WindowOptions(const driver::DriverOptions& options) {
  platform::SdlWindow::Options w;
  w.logicalWidth = options.screenWidth;
  w.logicalHeight = options.screenHeight;
  w.vsync = !options.fast;
  return w;
}

// Textures and surfaces of a software renderer are large blocks of the heap. By default glibc
// raises its mmap threshold each time such a block is freed, so later ones come from the heap and
// stay resident after they are freed; a fixed threshold gives each its own mapping, returned to
// the system when the texture goes.
void KeepLargeBlocksApart() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace

SdlPlatform::SdlPlatform(const driver::DriverOptions& options)
    : window_((KeepLargeBlocksApart(), WindowOptions(options))),
      renderer_(window_.renderer()),
      audio_(window_.headless()),
      fast_(options.fast) {
  // The window leaves a frame that changes nothing undrawn; VANTILE_DRAW_EVERY_FRAME=1 draws each
  // one regardless, the picture a resting window must match.
  const char* every = SDL_getenv("VANTILE_DRAW_EVERY_FRAME");
  renderer_.SetRests(every == nullptr || std::string(every) != "1");
}

SdlPlatform::~SdlPlatform() {
  // The window goes when the process ends (the driver's last step): quitting need not wait for
  // the audio device to drain, nor for the display server to finish the last frame.
  audio_.LeaveDeviceOpenAtExit();
  window_.LeaveToProcessEnd();
  engine::Log::Info("Window frames: " + std::to_string(renderer_.framesShown()) + " drawn, " +
                    std::to_string(renderer_.framesUndrawn()) + " left undrawn");
}

double SdlPlatform::Frame(engine::World& world, driver::EngineWiring& wiring) {
  int ww = 0, wh = 0;
  window_.WindowSize(ww, wh);
  auto fit = platform::ScreenFit::Compute(window_.logicalWidth(), window_.logicalHeight(), ww, wh);
  platform::SdlInput::Frame input;
  const uint64_t freq = SDL_GetPerformanceFrequency();
  uint64_t now = SDL_GetPerformanceCounter();
  if (!fast_ && lastFrame_ != 0) {
    // At most 60 frames a second: until the next one is due the process sleeps in the event
    // queue, and whatever arrives meanwhile is read as it comes. A window at rest sleeps longer
    // and wakes at once for an event. With --fast nothing waits, so a script never stalls.
    const double rest = RestSeconds(world);
    const uint64_t due = lastFrame_ + static_cast<uint64_t>(std::max(1.0 / 60.0, rest) * static_cast<double>(freq));
    while (now < due) {
      // A rest ends on the millisecond its timed wait does, not one early.
      const double left = static_cast<double>(due - now) * 1000.0 / static_cast<double>(freq);
      const int ms = static_cast<int>(rest > 0 ? std::ceil(left) : left);
      if (ms <= 0) break;
      SDL_Event event;
      const bool got = WaitEvent(event, ms);
      if (got) input_.Handle(event, fit, input);
      now = SDL_GetPerformanceCounter();
      if (got && rest > 0) break;
    }
  }
  input_.PollInto(fit, input);
  for (const auto& e : input.events) wiring.Enqueue(e);
  if (input.paused) world.ApplicationPause(*input.paused);
  if (input.redraw) renderer_.MarkStale();
  if (input.resized) FollowWindowShape(world);
  if (input.quit) return -1;

  double delta = 1.0 / 60.0;
  if (!fast_) {
    now = SDL_GetPerformanceCounter();
    if (lastFrame_ != 0) delta = std::clamp(static_cast<double>(now - lastFrame_) / static_cast<double>(freq), 0.0, 0.25);
    lastFrame_ = now;
  }
  // The step draws the frame only when its picture differs from the one on screen.
  world.Step(delta);
  if (!mixerAsked_ && renderer_.framesShown() > 0 && SDL_HasEvent(SDL_QUIT) == SDL_FALSE) {
    // The first frame is up: the sound mixer's libraries load aside, ready for the first sound.
    // Not for a window already closed: the process's end would wait for the loading in hand.
    mixerAsked_ = true;
    platform::MixerLibrary::LoadAhead();
  }
  return delta;
}

// How long the window may sleep before its next frame: nothing (the next frame comes at the frame
// rate) unless the last frame's picture equalled the one before it and nothing in the world moves
// frame by frame. Then until the world's nearest timed wait, and never longer than kLongestRest:
// a resting window still looks in on the world ten times a second for what it cannot foresee (a
// routine's condition, work handed over from another thread, a timer a script keeps itself).
double SdlPlatform::RestSeconds(engine::World& world) {
  constexpr double kLongestRest = 0.1;
  if (!renderer_.rests() || world.GetSystem<engine::Renderer2D>().lastFrameChanged()) return 0;
  const double due = std::min(kLongestRest, world.SecondsUntilDue());
  return due > 1.0 / 60.0 ? due : 0;
}

// A window dragged to another shape gives the game a screen of that shape, at the same number of
// screen pixels per window point, and the game lays itself out again. A shape within half a
// percent of the screen's keeps the screen as it is (a window manager's rounding is no new shape).
void SdlPlatform::FollowWindowShape(engine::World& world) {
  int ww = 0, wh = 0;
  window_.WindowSize(ww, wh);
  if (ww <= 0 || wh <= 0) return;
  const double windowAspect = static_cast<double>(ww) / wh;
  const double screenAspect = static_cast<double>(window_.logicalWidth()) / window_.logicalHeight();
  if (std::abs(windowAspect / screenAspect - 1) < 0.005) return;
  const auto fit = platform::ScreenFit::Compute(window_.logicalWidth(), window_.logicalHeight(), ww, wh);
  const int width = static_cast<int>(std::lround(ww / fit.scale));
  const int height = static_cast<int>(std::lround(wh / fit.scale));
  window_.SetLogicalSize(width, height);
  world.GetSystem<engine::Screen>().SetSize(width, height);
  renderer_.MarkStale();
  engine::Log::Info("Window " + std::to_string(ww) + "x" + std::to_string(wh) + ": the screen is now " +
                    std::to_string(width) + "x" + std::to_string(height));
}

bool SdlPlatform::WaitEvent(SDL_Event& event, int ms) { return SDL_WaitEventTimeout(&event, ms) != 0; }

bool SdlPlatform::Screenshot(const std::string& path, std::string& error) {
  if (renderer_.SaveScreenshot(path)) return true;
  error = SDL_GetError();
  return false;
}
