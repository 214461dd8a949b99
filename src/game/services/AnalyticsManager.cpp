/*
 * Names game events, logs them, keeps the names in a bounded list and passes each as a JSON line
 * to the events file. SendEvent and LevelUp build the line, and Record does the storing under one
 * lock. Collection follows the settings until SetCollectionEnabled decides. Awake keeps a single
 * manager alive, and Start applies the settings, sends the first event and then works through the
 * conditions for session recording, stopping at the first that fails.
 */
#include "game/base/BoardMode.h"
#include "game/services/AnalyticsManager.h"

#include <chrono>
#include <cstdio>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "game/base/GameData.h"
#include "game/base/Logging.h"
#include "game/services/AnalyticsFile.h"
#include "game/services/RecentNames.h"

namespace Vantile {

namespace {

// One lock for the in-memory list and the hand-over to the file's writer, so lines from the save
// workers and the main thread never interleave and the list keeps the file's order.
std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}
RecentNames& SentList() {
  // Callers take SinkMutex before touching the list.
  static RecentNames list(AnalyticsManager::SentEventsKept);
  return list;
}

// The analytics settings of this installation ("Config/Analytics"), read once.
struct Settings {
  bool enabled = true;
  std::string projectKey;
};

const Settings& ConfiguredSettings() {
  static const Settings settings = [] {
    Settings out;
    std::optional<std::string> text = engine::Resources::LoadText("Config/Analytics");
    // A missing file gives a null document, which fails the object check just as broken JSON does.
    // Both leave the defaults: collection on and an empty key.
    const nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_object()) {
      Logging::LogWarning("[ANALYTICS] Config/Analytics is missing or not a JSON object; collecting with no recording key");
      return out;
    }
    if (auto it = doc.find("enabled"); it != doc.end() && it->is_boolean()) out.enabled = it->get<bool>();
    if (auto it = doc.find("sessionRecordingProjectKey"); it != doc.end() && it->is_string())
      out.projectKey = it->get<std::string>();
    return out;
  }();
  return settings;
}

// -1 until the settings were read or the start step decided.
std::atomic<int>& CollectionState() {
  static std::atomic<int> state{-1};
  return state;
}

void Record(const std::string& name, const nlohmann::ordered_json& line) {
  // Indent -1 keeps the event on one line, as the file's format needs. Invalid UTF-8 in a name is
  // replaced; the default handler would throw.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::lock_guard lock(SinkMutex());
  SentList().Add(name);
  // The name is already in the list by now, so SentEvents also shows events sent while collection
  // is off.
  if (AnalyticsManager::CollectionEnabled())
    AnalyticsFile::Append(AnalyticsManager::EventsFilePath(), text, AnalyticsManager::EventsFileMaxBytes);
}

bool IsProjectKey(const std::string& key) {
  return key.size() == 40 && key.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

std::optional<std::chrono::sys_days> ParseDay(const std::string& text) {
  int y = 0;
  unsigned m = 0, d = 0;
  // Three numbers are enough to get past this line; ok() then turns down days that do not exist,
  // such as 2024-02-30.
  if (std::sscanf(text.c_str(), "%d-%u-%u", &y, &m, &d) != 3) return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
  if (!ymd.ok()) return std::nullopt;
  return std::chrono::sys_days{ymd};
}

}  // namespace

void AnalyticsManager::SendEvent(GameEvents eventTitle) {
  // The mode is stored before SentName runs, so end and restart events that follow are named for
  // the game just started.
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
  line["params"]["game"] = BoardMode::IsHexGrid() ? "hex" : "square";
  line["params"]["level"] = level;
  line["params"]["time_to_complete"] = std::string(duration);
  Record(name, line);
}

std::string_view AnalyticsManager::SentName(GameEvents eventTitle) {
  // The last started game decides, not the variant passed in: end_hex_game is sent as
  // "ends_blocks_game" while the index is 0.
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
  return SentList().All();
}

void AnalyticsManager::ClearSentEvents() {
  std::lock_guard lock(SinkMutex());
  SentList().Clear();
}

bool AnalyticsManager::CollectionEnabled() {
  const int state = CollectionState().load();
  // A negative state means nothing has decided yet, so events sent before Start follow the
  // settings file.
  return state < 0 ? ConfiguredSettings().enabled : state == 1;
}

void AnalyticsManager::SetCollectionEnabled(bool enabled) { CollectionState().store(enabled ? 1 : 0); }

void AnalyticsManager::FlushEvents() { AnalyticsFile::Flush(); }

std::string AnalyticsManager::EventsFilePath() { return engine::Paths::PersistentDataPath() + "/" + std::string(EventsFileName); }

bool AnalyticsManager::IsOutsideRecordingWindow(const std::string& today, const std::string& lastUpdate) {
  const auto now = ParseDay(today);
  const auto last = ParseDay(lastUpdate);
  // A date that cannot be read counts as inside the window, so it does not stop recording.
  if (!now || !last) return false;
  std::chrono::year_month_day monthAgo = std::chrono::year_month_day{*now} - std::chrono::months{1};
  // 31 March less a month is the last day of February.
  if (!monthAgo.ok()) monthAgo = std::chrono::year_month_day_last{monthAgo.year(), std::chrono::month_day_last{monthAgo.month()}};
  // With today 2024-03-31 the limit is 2024-02-29: a last update on that day is still inside, one
  // on 2024-02-28 is outside.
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
  // A duplicate that Awake turned away must not send events or change the stored dates.
  if (instance.Get() != this) return;
  // Runs before the first event, so that main_screen already follows the settings. It overrides an
  // earlier SetCollectionEnabled.
  SetCollectionEnabled(ConfiguredSettings().enabled);
  if (!CollectionEnabled()) Logging::Log("[ANALYTICS] Collection is turned off by the settings; events are only logged");
  SendEvent(GameEvents::main_screen);

  const std::string version = engine::Application::version();
  const std::string today = GameData::TodayText();
  // A changed version restarts the window at today. Later starts of the same version keep that
  // date, so the window runs out about a month after the update. This has to come before the
  // window check, which reads the date.
  if (GameData::AppVersionCache() != version) {
    GameData::SetAppVersionCache(version);
    GameData::SetLastRecordingUpdateDate(today);
  }
  if (IsOutsideRecordingWindow(today, GameData::LastRecordingUpdateDate())) {
    Logging::Log("Session recording not started: the last update is outside the recording window");
    return;
  }
  // A player from before the update is never recorded; the high-score migration may already have
  // moved their old high score away, but it keeps the mark.
  const bool playedBefore = GameData::PlayedBeforeRecording() || GameData::ReadStoredScore("highScore") != 0;
  // The stored permission outweighs playedBefore. Without it, a player allowed on the first run
  // would be shut out as soon as they had a high score.
  if (engine::PlayerPrefs::GetInt(KeyRecordingAllowed, 0) != 1 && playedBefore) {
    Logging::Log("Session recording not started: the player played before recording came");
    return;
  }
  // Stored before the key is checked, so the player stays allowed even if this run has no usable
  // key.
  engine::PlayerPrefs::SetInt(KeyRecordingAllowed, 1);
  const std::string& key = ConfiguredSettings().projectKey;
  if (!IsProjectKey(key)) {
    Logging::LogWarning("Session recording not started: the project key is not 40 hexadecimal digits");
    return;
  }
  sessionRecording.store(true);
  Logging::Log("Session recording started (project " + key.substr(0, 8) + "...)");
}

}  // namespace Vantile
