#pragma once
// The frame clock, captured once per frame so every reader in a frame sees the same time.
#include <cstdint>

namespace engine {

struct FrameClock {
  float deltaTime = 0;          // scaled duration of this frame
  float unscaledDeltaTime = 0;  // real duration of this frame
  double time = 0;              // scaled seconds since the world began
  double unscaledTime = 0;      // real seconds since the world began
  float timeScale = 1;          // 0 pauses scaled time; real-time waits go on
  int64_t frameCount = 0;       // frames begun so far; the first frame is 1

  // Begins a frame that lasted `realDelta` seconds.
  void Advance(double realDelta) {
    ++frameCount;
    unscaledDeltaTime = static_cast<float>(realDelta);
    deltaTime = static_cast<float>(realDelta * timeScale);
    unscaledTime += realDelta;
    time += realDelta * timeScale;
  }
};

}  // namespace engine
