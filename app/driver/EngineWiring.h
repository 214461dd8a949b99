#pragma once
// Where the driver meets the engine's services: the screen the game lays out for, the data and
// assets folders, the random seed, the render and audio backends, input, and the preference
// store. Every function here is the one place to connect an engine system as it arrives.
#include <cstdint>
#include <string>

#include "driver/DriverOptions.h"
#include "engine/AudioOutput.h"
#include "engine/DrawList.h"
#include "engine/InputEvent.h"
#include "engine/World.h"

namespace driver {

class EngineWiring {
 public:
  explicit EngineWiring(engine::World& world) : world_(world) {}

  // Screen size and density, data and assets folders, and the seed; before launch.
  void Configure(const DriverOptions& options, uint64_t seed);
  void AttachBackends(engine::RenderBackend* render, engine::AudioOutput* audio);
  // An input event for the next frame (the platform's and the script's alike).
  void Enqueue(const engine::InputEvent& event);

  void PrefsSetInt(const std::string& key, int value);
  void PrefsSetFloat(const std::string& key, float value);
  void PrefsSetString(const std::string& key, const std::string& value);
  void PrefsDelete(const std::string& key);

  // The persistent data folder in use (the --data-dir one, or the user's data folder).
  const std::string& dataFolder() const { return dataFolder_; }
  // $XDG_DATA_HOME/vantile, or ~/.local/share/vantile.
  static std::string DefaultDataFolder();

 private:
  engine::World& world_;
  std::string dataFolder_;
};

}  // namespace driver
