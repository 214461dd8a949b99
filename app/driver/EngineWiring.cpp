/*
 * Carries the parsed options into the engine. The screen, renderer, audio and input are systems of
 * the world held by reference, while paths, preferences, the random generator and the log are
 * reached through static calls and so are not tied to that world. Configure sets the data path
 * before it reopens the preferences, and that order has to stay.
 */
#include "driver/EngineWiring.h"

#include <filesystem>
#include <system_error>

#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Renderer2D.h"
#include "engine/Screen.h"

namespace driver {

std::string EngineWiring::DefaultDataFolder() { return engine::Paths::DefaultPersistentDataPath(); }

void EngineWiring::Configure(const DriverOptions& options, uint64_t seed) {
  std::string note;
  // Only the default path can come with a note, which is logged as a warning.
  dataFolder_ = options.dataDir.empty() ? engine::Paths::DefaultPersistentDataPath(&note) : options.dataDir;
  if (!note.empty()) engine::Log::Warning(note);
  std::error_code ec;
  // A folder that already exists is no error. If it cannot be made, the failure is logged and the
  // run goes on with the same path.
  std::filesystem::create_directories(dataFolder_, ec);
  if (ec) engine::Log::Error("Data folder " + dataFolder_ + ": " + ec.message());
  auto& screen = world_.GetSystem<engine::Screen>();
  screen.SetSize(options.screenWidth, options.screenHeight);
  screen.SetDpi(static_cast<float>(options.dpi));
  screen.SetSafeAreaInsets(0, static_cast<float>(options.safeAreaTop), 0, static_cast<float>(options.safeAreaBottom));
  engine::Paths::SetPersistentDataPath(dataFolder_);
  if (!options.assetsDir.empty()) engine::Paths::SetAssetsPath(options.assetsDir);
  // Must follow SetPersistentDataPath, so that the store is opened with the chosen folder in
  // place.
  engine::PlayerPrefs::Reopen();
  // Only the low 32 bits count: seeds 1 and 4294967297 give the same run of numbers, though the
  // log line below shows the full value.
  engine::Random::Seed(static_cast<uint32_t>(seed));
  engine::Log::Info("Screen " + std::to_string(options.screenWidth) + "x" + std::to_string(options.screenHeight) +
                    " at " + std::to_string(options.dpi) + " dpi, safe area " + std::to_string(options.safeAreaTop) + "," + std::to_string(options.safeAreaBottom) +
                    ", seed " + std::to_string(seed) + ", data " +
                    dataFolder_ + (options.assetsDir.empty() ? "" : ", assets " + options.assetsDir));
}

// Either pointer may be null, as a platform that draws or plays nothing returns null.
void EngineWiring::AttachBackends(engine::RenderBackend* render, engine::AudioOutput* audio) {
  world_.GetSystem<engine::Renderer2D>().SetBackend(render);
  world_.GetSystem<engine::Audio>().SetOutput(audio);
}

void EngineWiring::Enqueue(const engine::InputEvent& event) { world_.GetSystem<engine::Input>().Enqueue(event); }

// Like the other preference writers here, saves straight after the change, so it does not depend
// on a later save by the game.
void EngineWiring::PrefsSetInt(const std::string& key, int value) {
  engine::PlayerPrefs::SetInt(key, value);
  engine::PlayerPrefs::Save();
}
void EngineWiring::PrefsSetFloat(const std::string& key, float value) {
  engine::PlayerPrefs::SetFloat(key, value);
  engine::PlayerPrefs::Save();
}
void EngineWiring::PrefsSetString(const std::string& key, const std::string& value) {
  engine::PlayerPrefs::SetString(key, value);
  engine::PlayerPrefs::Save();
}
void EngineWiring::PrefsDelete(const std::string& key) {
  engine::PlayerPrefs::DeleteKey(key);
  engine::PlayerPrefs::Save();
}

}  // namespace driver
