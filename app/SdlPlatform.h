#pragma once
// The window driver backend: an SDL window, renderer, mixer and input. At real speed a frame
// lasts what the clock says (one per vsync, at most 60 a second, and a still window sleeps until
// something is due or an event comes); with --fast every drawn frame is a fixed 1/60 s, however
// long it took.
#include <cstdint>

#include <SDL_events.h>

#include "driver/DriverPlatform.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

class SdlPlatform : public driver::DriverPlatform {
 public:
  // Throws std::runtime_error when no window can be opened.
  explicit SdlPlatform(const driver::DriverOptions& options);
  ~SdlPlatform() override;

  engine::RenderBackend* renderBackend() override { return &renderer_; }
  engine::AudioOutput* audioOutput() override { return &audio_; }
  double Frame(engine::World& world, driver::EngineWiring& wiring) override;
  double frameSeconds() const override { return 1.0 / 60.0; }
  bool Screenshot(const std::string& path, std::string& error) override;

 protected:
  // Waits up to `ms` for an event; false when none came. The browser's backend waits on the page's
  // own events, as SDL's wait would poll there every millisecond.
  virtual bool WaitEvent(SDL_Event& event, int ms);

 private:
  void FollowWindowShape(engine::World& world);
  double RestSeconds(engine::World& world);
  platform::SdlWindow window_;
  platform::SdlRenderer renderer_;
  platform::SdlAudioOutput audio_;
  platform::SdlInput input_;
  bool fast_;
  bool mixerAsked_ = false;
  uint64_t lastFrame_ = 0;
};
