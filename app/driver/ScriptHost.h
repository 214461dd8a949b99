#pragma once
// What the driver offers the game's script hooks: the world, frames run through the same loop as
// the script's own `frames` (the platform's input, the clock, the draw), and input sent the way a
// finger's would be.
#include "driver/DriverOptions.h"
#include "driver/StateDump.h"
#include "engine/InputEvent.h"
#include "engine/World.h"

namespace driver {

class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual engine::World& world() = 0;
  // Runs up to `frames` frames; returns the number run (fewer when the application quit).
  virtual int RunFrames(int frames) = 0;
  // Queues an input event for the next frame, on the same path the platform's events take.
  virtual void SendInput(const engine::InputEvent& event) = 0;
  virtual StateDump& state() = 0;
  virtual const DriverOptions& options() const = 0;
  // Seconds one frame lasts in this run (1/60 headless; measured in the window at real speed).
  virtual double frameSeconds() const = 0;
};

}  // namespace driver
