#pragma once
// The backend a driver runs on: the headless one (fixed 1/60 s frames, draws nothing) or the
// window (SDL). It runs frames and saves screenshots; the driver does the rest.
#include <string>

#include "driver/EngineWiring.h"
#include "engine/AudioOutput.h"
#include "engine/DrawList.h"
#include "engine/World.h"

namespace driver {

class DriverPlatform {
 public:
  virtual ~DriverPlatform() = default;
  virtual engine::RenderBackend* renderBackend() = 0;  // null: nothing is drawn
  virtual engine::AudioOutput* audioOutput() = 0;      // null: nothing is heard
  // Runs one frame: the platform's own input into `wiring`, then the world's step (which draws).
  // Returns the frame's length in seconds, or a negative number when the user closed the window.
  virtual double Frame(engine::World& world, EngineWiring& wiring) = 0;
  // The length of a frame when frames are fixed, or the nominal 1/60 s at real speed.
  virtual double frameSeconds() const = 0;
  // Saves the current frame as PNG. False with `error` set when it could not.
  virtual bool Screenshot(const std::string& path, std::string& error) = 0;
};

}  // namespace driver
