#pragma once
// The page's driver backend: the SDL window backend on SDL's browser port, handing control back
// to the browser between frames (the page would freeze otherwise).
//
// At real speed each frame waits for the browser's next animation frame. With --fast (the page's
// scripted runs) frames are fixed 1/60 s and the browser gets control about every 25 ms, so the
// canvas still shows the run. While the page is hidden the game is paused (the application pause),
// the preference store is saved and written back to the browser's storage, and no frame runs until
// the page shows again.
#include "SdlPlatform.h"

class WebPlatform : public SdlPlatform {
 public:
  // Throws std::runtime_error when no canvas can be drawn on.
  explicit WebPlatform(const driver::DriverOptions& options);

  double Frame(engine::World& world, driver::EngineWiring& wiring) override;

 private:
  void HandBackToBrowser();
  void PauseWhileHidden();

  bool fast_;
  double lastYieldMs_ = 0;
  long long frames_ = 0;
};
