#include "game/base/BoardMode.h"
#include "game/base/GameData.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string_view>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/base/Logging.h"

namespace Vantile {

namespace {

using engine::PlayerPrefs;

constexpr std::string_view KeyGamesPlayed = "GamesPlayed";
constexpr std::string_view KeyAskedToRateAtGame = "AskedToRateAtGame";
constexpr std::string_view KeyRatedGame = "RatedGame";
constexpr std::string_view KeyDeclinedGameRate = "DeclinedGameRate";
constexpr std::string_view KeyBlocksGamePlayedBefore = "BlocksGamePlayedBefore";
constexpr std::string_view KeyHexGamePlayedBefore = "HexGamePlayedBefore";
constexpr std::string_view KeyLightColorMode = "BackgroundColor";
constexpr std::string_view KeySelectedSkin = "SelectedSkin";
constexpr std::string_view KeyUnlockedSkins = "UnlockedSkinsNew";
constexpr std::string_view KeyLegacyUnlockedSkins = "UnlockedSkins";
constexpr std::string_view KeyPlayedBlocksTutorial = "PlayedTutorial";
constexpr std::string_view KeyPlayedHexTutorial = "PlayedHexTutorial";
constexpr std::string_view KeyBlocksRevives = "BlocksRevivesKey";
constexpr std::string_view KeyHexRevives = "HexRevivesKey";
constexpr std::string_view KeyLastRecordingUpdateDate = "last-update-date";
constexpr std::string_view KeyAppVersionCache = "version-cache";
constexpr std::string_view KeyPlayedBeforeRecording = "played-before-recording";

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

// A score or count kept as a float: the next whole number up, so a high score never drops.
long long FloatToInteger(double d) {
  if (d >= 9.2e18) return LLONG_MAX;
  if (d <= -9.2e18) return LLONG_MIN;
  return static_cast<long long>(std::ceil(d));
}

// The number in `text`: an integer of any length (clamped to the long long range), or, when
// `decimals`, a finite decimal rounded up.
std::optional<long long> ParseNumber(const std::string& text, bool decimals) {
  const char* first = text.data();
  const char* end = first + text.size();
  long long whole = 0;
  auto [ptr, ec] = std::from_chars(first, end, whole);
  if (!text.empty() && ptr == end && ec == std::errc()) return whole;
  if (!text.empty() && ptr == end && ec == std::errc::result_out_of_range)
    return text[0] == '-' ? LLONG_MIN : LLONG_MAX;
  double d = 0;
  auto [dptr, dec] = std::from_chars(first, end, d);
  if (!decimals || text.empty() || dptr != end || dec != std::errc() || !std::isfinite(d)) return std::nullopt;
  return FloatToInteger(d);
}

// Reads an integer kept under `key`, clamped into [minValue, maxValue]. The store gives the
// default for a value kept under another type; integer text is still taken as its number, and
// with `anyNumber` so are a float and decimal text. Whatever had to be mended is logged and
// stored back as an integer, so one bad value is logged once and never reaches a caller.
int ReadStored(std::string_view key, int defaultValue, int minValue, int maxValue, bool anyNumber) {
  std::optional<long long> number;
  std::string found;  // what was stored, for the log line
  const int low = PlayerPrefs::GetInt(key, INT_MIN);
  if (low != INT_MIN || PlayerPrefs::GetInt(key, INT_MAX) == INT_MIN) {
    if (low >= minValue && low <= maxValue) return low;
    number = low;
    found = std::to_string(low);
  } else if (!PlayerPrefs::HasKey(key)) {
    return defaultValue;
  } else if (const float f = PlayerPrefs::GetFloat(key, NAN); !std::isnan(f)) {
    if (anyNumber) number = FloatToInteger(f);
    found = "the float " + std::to_string(f);
  } else {
    const std::string text = PlayerPrefs::GetString(key, "");
    number = ParseNumber(text, anyNumber);
    found = "the text \"" + text + "\"";
  }
  if (!number) {
    Logging::LogWarning("Stored setting " + Quoted(key) + " is not an integer; using " + std::to_string(defaultValue));
    PlayerPrefs::SetInt(key, defaultValue);
    return defaultValue;
  }
  const int value = static_cast<int>(std::clamp<long long>(*number, minValue, maxValue));
  if (value != *number)
    Logging::LogWarning("Stored setting " + Quoted(key) + " = " + found + " is out of range; using " +
                        std::to_string(value));
  else if (anyNumber)
    Logging::LogWarning("Stored setting " + Quoted(key) + " held " + found + "; reading it as " + std::to_string(value));
  PlayerPrefs::SetInt(key, value);
  return value;
}

// An integer setting that must lie in [minValue, maxValue]; out of range is clamped and reported.
int ReadIntInRange(std::string_view key, int defaultValue, int minValue, int maxValue) {
  return ReadStored(key, defaultValue, minValue, maxValue, false);
}

int ReadStoredInt(std::string_view key, int defaultValue) { return ReadIntInRange(key, defaultValue, INT_MIN, INT_MAX); }

// Booleans are integers, true exactly at 1 (a stored 2 is false, not an error).
bool ReadBool(std::string_view key) { return ReadStoredInt(key, 0) == 1; }
void WriteBool(std::string_view key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }

std::string LevelMessageKey(char prefix, int level) { return prefix + std::to_string(level); }

// "YYYY-MM-DD HH:MM:SS": one fixed, culture-independent form that the reader checks field by field.
bool ParseDateTime(const std::string& text, std::tm& out) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  if (text.size() != 19 ||
      std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
    return false;
  const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                                        std::chrono::day{static_cast<unsigned>(d)}};
  if (!ymd.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60) return false;
  out = {};
  out.tm_year = y - 1900;
  out.tm_mon = mo - 1;
  out.tm_mday = d;
  out.tm_hour = h;
  out.tm_min = mi;
  out.tm_sec = s;
  return true;
}

std::string FormatDateTime(const std::tm& t) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return buf;
}

// Parses a JSON array whose every element satisfies `accept`; false for anything else.
template <class Accept>
bool ParseArray(const std::string& text, std::string_view key, nlohmann::json& out, Accept accept) {
  if (text.empty()) return false;
  out = nlohmann::json::parse(text, nullptr, false);
  bool ok = !out.is_discarded() && out.is_array() && std::all_of(out.begin(), out.end(), accept);
  if (!ok) Logging::LogWarning("Stored skin list " + Quoted(key) + " cannot be read; ignoring it");
  return ok;
}

}  // namespace

int GameData::GamesPlayed() { return ReadIntInRange(KeyGamesPlayed, 0, 0, INT_MAX); }
void GameData::SetGamesPlayed(int value) { PlayerPrefs::SetInt(KeyGamesPlayed, value); }
// The count stops at the largest int: a long-lived install must not wrap to a negative count.
void GameData::IncreaseGamesPlayed() {
  const int played = GamesPlayed();
  SetGamesPlayed(played < INT_MAX ? played + 1 : played);
}

int GameData::ReadStoredScore(std::string_view key) { return ReadStored(key, 0, 0, INT_MAX, true); }

int GameData::AskedToRateAtGame() { return ReadIntInRange(KeyAskedToRateAtGame, 0, 0, INT_MAX); }
void GameData::SetAskedToRateAtGame(int value) { PlayerPrefs::SetInt(KeyAskedToRateAtGame, value); }

bool GameData::RatedGame() { return ReadBool(KeyRatedGame); }
void GameData::SetRatedGame(bool value) { WriteBool(KeyRatedGame, value); }

bool GameData::DeclinedGameRate() { return ReadBool(KeyDeclinedGameRate); }
void GameData::SetDeclinedGameRate(bool value) { WriteBool(KeyDeclinedGameRate, value); }

bool GameData::BlocksGamePlayedBefore() { return ReadBool(KeyBlocksGamePlayedBefore); }
void GameData::SetBlocksGamePlayedBefore(bool value) { WriteBool(KeyBlocksGamePlayedBefore, value); }

bool GameData::HexGamePlayedBefore() { return ReadBool(KeyHexGamePlayedBefore); }
void GameData::SetHexGamePlayedBefore(bool value) { WriteBool(KeyHexGamePlayedBefore, value); }

bool GameData::LightColorMode() { return ReadBool(KeyLightColorMode); }
void GameData::SetLightColorMode(bool value) { WriteBool(KeyLightColorMode, value); }

// A skin index is only ever compared or used to pick a theme; a negative one can never be valid.
// The upper bound depends on the scene's theme lists, which check it where they index.
int GameData::SelectedSkin() { return ReadIntInRange(KeySelectedSkin, 0, 0, INT_MAX); }
void GameData::SetSelectedSkin(int value) { PlayerPrefs::SetInt(KeySelectedSkin, value); }

bool GameData::PlayedBlocksTutorial() { return ReadBool(KeyPlayedBlocksTutorial); }
void GameData::SetPlayedBlocksTutorial(bool value) { WriteBool(KeyPlayedBlocksTutorial, value); }

bool GameData::PlayedHexTutorial() { return ReadBool(KeyPlayedHexTutorial); }
void GameData::SetPlayedHexTutorial(bool value) { WriteBool(KeyPlayedHexTutorial, value); }

std::string_view GameData::CurrentGameModeReviveKey() {
  return BoardMode::IsHexGrid() ? KeyHexRevives : KeyBlocksRevives;
}

// A stock above the starting count is the player's (a reward restores exactly the starting count,
// but nothing takes revives away); only a negative one cannot be spent and reads as none.
int GameData::CurrentGameModeReviveCount() {
  return ReadIntInRange(CurrentGameModeReviveKey(), StartingRevivesCount, 0, INT_MAX);
}

void GameData::SetCurrentGameModeReviveCount(int value) {
  PlayerPrefs::SetInt(CurrentGameModeReviveKey(), value);
  if (engine::World* world = engine::World::Current())
    if (GameDataEvents* events = world->FindSystem<GameDataEvents>()) events->OnReviveCountStored.Invoke();
}

void GameData::ResetCurrentGameModeReviveCount() { SetCurrentGameModeReviveCount(StartingRevivesCount); }

std::string GameData::LastRecordingUpdateDate() {
  if (PlayerPrefs::HasKey(KeyLastRecordingUpdateDate)) {
    const std::string text = PlayerPrefs::GetString(KeyLastRecordingUpdateDate, "");
    std::tm parsed{};
    if (ParseDateTime(text, parsed)) return FormatDateTime(parsed);
    Logging::LogWarning("Stored date " + Quoted(KeyLastRecordingUpdateDate) + " cannot be read; using today");
  }
  return TodayText();
}

void GameData::SetLastRecordingUpdateDate(const std::string& value) {
  std::tm parsed{};
  if (!ParseDateTime(value, parsed)) {
    Logging::LogWarning("Not storing malformed date \"" + value + "\" under " + Quoted(KeyLastRecordingUpdateDate));
    return;
  }
  PlayerPrefs::SetString(KeyLastRecordingUpdateDate, FormatDateTime(parsed));
}

std::string GameData::TodayText() {
  // The calendar date only decides the session-recording window; it drives no timing.
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  local.tm_hour = local.tm_min = local.tm_sec = 0;
  return FormatDateTime(local);
}

bool GameData::IsValidDateText(const std::string& text) {
  std::tm parsed{};
  return ParseDateTime(text, parsed);
}

std::string GameData::AppVersionCache() { return PlayerPrefs::GetString(KeyAppVersionCache, ""); }
void GameData::SetAppVersionCache(const std::string& value) { PlayerPrefs::SetString(KeyAppVersionCache, value); }

bool GameData::PlayedBeforeRecording() { return ReadBool(KeyPlayedBeforeRecording); }
void GameData::SetPlayedBeforeRecording(bool value) { WriteBool(KeyPlayedBeforeRecording, value); }

// Message indexes are -1 (none shown yet) or an index into a level's message list.
int GameData::GetLastShownBlocksLevelMessage(int level) {
  return ReadIntInRange(LevelMessageKey('B', level), -1, -1, INT_MAX);
}
void GameData::SetLastShownBlocksLevelMessage(int level, int messageIndex) {
  PlayerPrefs::SetInt(LevelMessageKey('B', level), messageIndex);
}
int GameData::GetLastShownHexLevelMessage(int level) {
  return ReadIntInRange(LevelMessageKey('H', level), -1, -1, INT_MAX);
}
void GameData::SetLastShownHexLevelMessage(int level, int messageIndex) {
  PlayerPrefs::SetInt(LevelMessageKey('H', level), messageIndex);
}

bool GameData::HasSkinUnlocked(int skin) {
  return std::find(_unlockedSkins.begin(), _unlockedSkins.end(), skin) != _unlockedSkins.end();
}

void GameData::UnlockSkin(int skin) {
  if (skin < 0) {
    Logging::LogWarning("Ignoring unlock of skin " + std::to_string(skin));
    return;
  }
  if (HasSkinUnlocked(skin)) return;
  _unlockedSkins.push_back(skin);
  PlayerPrefs::SetString(KeyUnlockedSkins, nlohmann::json(_unlockedSkins).dump());
}

// Each skin is kept once, where it was first seen: the new list in its order, then the legacy
// indexes. A set of the skins seen keeps this linear, since a legacy list can be long.
void GameData::LoadUnlockedSkins() {
  _unlockedSkins.clear();
  std::unordered_set<int> seen;
  const auto add = [&seen](int skin) {
    if (seen.insert(skin).second) _unlockedSkins.push_back(skin);
  };
  nlohmann::json list;
  if (ParseArray(PlayerPrefs::GetString(KeyUnlockedSkins, ""), KeyUnlockedSkins, list,
                 [](const nlohmann::json& e) { return e.is_number_integer() && e.get<long long>() >= 0 && e.get<long long>() <= INT_MAX; })) {
    for (const auto& e : list) add(e.get<int>());
  }
  nlohmann::json legacy;
  if (ParseArray(PlayerPrefs::GetString(KeyLegacyUnlockedSkins, ""), KeyLegacyUnlockedSkins, legacy,
                 [](const nlohmann::json& e) { return e.is_boolean(); })) {
    for (size_t i = 0; i < legacy.size() && i <= static_cast<size_t>(INT_MAX); ++i)
      if (legacy[i].get<bool>()) add(static_cast<int>(i));
  }
}

void GameData::Awake() { LoadUnlockedSkins(); }

}  // namespace Vantile
