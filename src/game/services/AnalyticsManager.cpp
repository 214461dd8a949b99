#include "game/services/AnalyticsManager.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/board/GridManagerScript.h"
#include "game/persistence/GameData.h"
#include "game/services/Logging.h"

namespace Vantile {

namespace {

namespace fs = std::filesystem;

// One lock for the in-memory list and the file, so lines from the save workers and the main
// thread never interleave and the list keeps the file's order.
std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}
std::vector<std::string>& SentList() {
  static std::vector<std::string> list;
  return list;
}

// Whether the last write to the events file failed (guarded by the sink's lock): a failure is
// logged once, and again only after a write has worked in between.
bool& WriteFailing() {
  static bool failing = false;
  return failing;
}

// Appends one line, first moving a file past its limit aside to "<file>.1" (replacing an older
// one), so the events never take more than about twice the limit. False when the line was not written.
bool AppendLine(const std::string& path, const std::string& text) {
  std::error_code ec;
  if (fs::file_size(path, ec) >= AnalyticsManager::EventsFileMaxBytes && !ec) fs::rename(path, path + ".1", ec);
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << text << '\n';
  out.close();
  return !out.fail();
}

void Record(const std::string& name, const nlohmann::ordered_json& line) {
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  const std::string path = AnalyticsManager::EventsFilePath();
  bool report = false;
  {
    std::lock_guard lock(SinkMutex());
    auto& sent = SentList();
    if (sent.size() >= 2 * AnalyticsManager::SentEventsKept)
      sent.erase(sent.begin(), sent.end() - static_cast<std::ptrdiff_t>(AnalyticsManager::SentEventsKept));
    sent.push_back(name);
    const bool written = AppendLine(path, text);
    report = !written && !WriteFailing();
    WriteFailing() = !written;
  }
  // The event itself is in the log already; this says once that the file misses it and those after.
  if (report) Logging::LogWarning("[ANALYTICS] Could not write the events file '" + path + "'; events are only logged");
}

std::optional<std::chrono::sys_days> ParseDay(const std::string& text) {
  int y = 0;
  unsigned m = 0, d = 0;
  if (std::sscanf(text.c_str(), "%d-%u-%u", &y, &m, &d) != 3) return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
  if (!ymd.ok()) return std::nullopt;
  return std::chrono::sys_days{ymd};
}

}  // namespace

void AnalyticsManager::SendEvent(GameEvents eventTitle) {
  if (eventTitle == GameEvents::play_blocks_game) curGameIndex.store(0);
  if (eventTitle == GameEvents::play_hex_game) curGameIndex.store(1);
  SendEvent(SentName(eventTitle));
}

void AnalyticsManager::SendEvent(std::string_view eventName) {
  const std::string name(eventName);
  Logging::Log("[ANALYTICS] Event " + name);
  nlohmann::ordered_json line;
  line["event"] = name;
  Record(name, line);
}

void AnalyticsManager::LevelUp(int level, std::string_view duration) {
  const std::string name = "level_completed";
  Logging::Log("[ANALYTICS] Event " + name);
  nlohmann::ordered_json line;
  line["event"] = name;
  line["params"]["game"] = GridManagerScript::IsHexGrid() ? "hex" : "square";
  line["params"]["level"] = level;
  line["params"]["time_to_complete"] = std::string(duration);
  Record(name, line);
}

std::string_view AnalyticsManager::SentName(GameEvents eventTitle) {
  const bool hex = curGameIndex.load() == 1;
  switch (eventTitle) {
    case GameEvents::app_backgrounded: return "APP_BACKGROUNDED";
    case GameEvents::ends_blocks_game:
    case GameEvents::end_hex_game:
    case GameEvents::end_game: return hex ? "end_hex_game" : "ends_blocks_game";
    case GameEvents::restart_blocks_game:
    case GameEvents::restart_hex_game:
    case GameEvents::restart_game: return hex ? "restart_hex_game" : "restart_blocks_game";
    default: return GameEventName(eventTitle);
  }
}

std::vector<std::string> AnalyticsManager::SentEvents() {
  std::lock_guard lock(SinkMutex());
  return SentList();
}

void AnalyticsManager::ClearSentEvents() {
  std::lock_guard lock(SinkMutex());
  SentList().clear();
}

std::string AnalyticsManager::EventsFilePath() { return engine::Paths::PersistentDataPath() + "/" + std::string(EventsFileName); }

bool AnalyticsManager::IsOutsideRecordingWindow(const std::string& today, const std::string& lastUpdate) {
  const auto now = ParseDay(today);
  const auto last = ParseDay(lastUpdate);
  if (!now || !last) return false;
  std::chrono::year_month_day monthAgo = std::chrono::year_month_day{*now} - std::chrono::months{1};
  // 31 March less a month is the last day of February.
  if (!monthAgo.ok()) monthAgo = std::chrono::year_month_day_last{monthAgo.year(), std::chrono::month_day_last{monthAgo.month()}};
  return std::chrono::sys_days{monthAgo} > *last;
}

void AnalyticsManager::Awake() {
  AnalyticsManager* registered = instance.Get();
  if (registered != nullptr && registered != this) {
    // Only the first manager of the process lives on; this copy must never start.
    SetEnabled(false);
    world().Destroy(&gameObject());
    return;
  }
  instance = this;
  world().DontDestroyOnLoad(&gameObject());
}

void AnalyticsManager::Start() {
  if (instance.Get() != this) return;
  SendEvent(GameEvents::main_screen);

  const std::string version = engine::Application::version();
  const std::string today = GameData::TodayText();
  if (GameData::AppVersionCache() != version) {
    GameData::SetAppVersionCache(version);
    GameData::SetLastRecordingUpdateDate(today);
  }
  if (IsOutsideRecordingWindow(today, GameData::LastRecordingUpdateDate())) {
    Logging::Log("Session recording not started: the last update is outside the recording window");
    return;
  }
  if (engine::PlayerPrefs::GetInt(KeyRecordingAllowed, 0) != 1 && GameData::ReadStoredScore("highScore") != 0)
    return;  // a player from before the update is never recorded
  engine::PlayerPrefs::SetInt(KeyRecordingAllowed, 1);
  sessionRecording.store(true);
  Logging::Log("Session recording started");
}

}  // namespace Vantile
