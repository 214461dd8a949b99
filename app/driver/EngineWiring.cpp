#include "driver/EngineWiring.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "driver/DemoRenderSystem.h"
#include "engine/Log.h"

namespace driver {

std::string EngineWiring::DefaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
    return std::string(xdg) + "/vantile";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return std::string(home) + "/.local/share/vantile";
  return "vantile-data";
}

void EngineWiring::Configure(const DriverOptions& options, uint64_t seed) {
  dataFolder_ = options.dataDir.empty() ? DefaultDataFolder() : options.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dataFolder_, ec);
  if (ec) engine::Log::Error("Data folder " + dataFolder_ + ": " + ec.message());
  world_.GetSystem<DemoRenderSystem>().SetScreen(options.screenWidth, options.screenHeight);
  engine::Log::Info("Screen " + std::to_string(options.screenWidth) + "x" + std::to_string(options.screenHeight) +
                    " at " + std::to_string(options.dpi) + " dpi, seed " + std::to_string(seed) + ", data " +
                    dataFolder_ + (options.assetsDir.empty() ? "" : ", assets " + options.assetsDir));
}

void EngineWiring::AttachBackends(engine::RenderBackend* render, engine::AudioOutput* /*audio*/) {
  world_.GetSystem<DemoRenderSystem>().SetBackend(render);
}

void EngineWiring::Enqueue(const engine::InputEvent& event) { world_.GetSystem<DemoRenderSystem>().OnTouch(event); }

void EngineWiring::PrefsSetInt(const std::string& key, int value) { prefs_[key] = std::to_string(value); }
void EngineWiring::PrefsSetFloat(const std::string& key, float value) { prefs_[key] = std::to_string(value); }
void EngineWiring::PrefsSetString(const std::string& key, const std::string& value) { prefs_[key] = value; }
void EngineWiring::PrefsDelete(const std::string& key) { prefs_.erase(key); }

}  // namespace driver
