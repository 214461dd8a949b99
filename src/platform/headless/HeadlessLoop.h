#pragma once
// The headless backend's loop: a fixed 1/60 s frame, run as fast as the machine allows.
#include <functional>

#include "engine/World.h"

namespace platform {

class HeadlessLoop {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  explicit HeadlessLoop(engine::World& world) : world_(world) {}
  // Runs `frames` frames; stops early when the application asked to quit. Returns frames run.
  int RunFrames(int frames);
  // Runs frames until `done` holds or `maxFrames` have run. Returns frames run.
  int RunUntil(const std::function<bool()>& done, int maxFrames);

 private:
  engine::World& world_;
};

}  // namespace platform
