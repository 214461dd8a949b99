/*
 * Keeps the player's counters, flags, chosen skin, revives, message positions and a recording date
 * in the PlayerPrefs key-value store. Getters go back to the store on every call, so a setter's
 * value is seen at once; the exception is the list of unlocked skins, held in memory, which Awake
 * fills and which must be filled before it is asked or extended. Integers are checked when they
 * are read, not when they are written, and a value that fails the check is replaced in the store
 * by its default. The revive stock also depends on the board mode at the time of the call.
 */
#include "game/persistence/GameData.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/PlayerPrefs.h"
#include "game/board/GridManagerScript.h"
#include "game/services/Logging.h"
#include "game/ui/GamePlayPanelScript.h"

namespace Vantile {

namespace {

using engine::PlayerPrefs;

// These strings are the names under which values already sit in the store. Changing one makes the
// old value unreachable, so the setting falls back to its default. Some differ from the constant's
// name, such as "BackgroundColor" for the light colour mode, and have to stay that way.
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

// Puts a key in quotation marks for the log lines.
std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

// Reads an integer setting. A value stored under another type (the store gives the default then)
// may still be integer text; anything else is reported and replaced by the default, so one bad
// write is logged once and never reaches a caller.
int ReadStoredInt(std::string_view key, int defaultValue) {
  // INT_MIN as the default marks three cases that the next lines tell apart: no such key, a value
  // of another type, or INT_MIN itself. Asking again with another default settles the last one,
  // since only a stored INT_MIN can come back as INT_MIN both times.
  const int low = PlayerPrefs::GetInt(key, INT_MIN);
  if (low != INT_MIN) return low;
  if (PlayerPrefs::GetInt(key, INT_MAX) == INT_MIN) return INT_MIN;  // really stored as INT_MIN
  if (!PlayerPrefs::HasKey(key)) return defaultValue;
  const std::string text = PlayerPrefs::GetString(key, "");
  int parsed = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, parsed);
  // The whole text must be one number. "42" is written back as the integer 42, so the next read
  // already ends at the first check; "42x" leaves ptr before the end and "99999999999" sets ec,
  // and both go on to the default.
  if (!text.empty() && ec == std::errc() && ptr == end) {
    PlayerPrefs::SetInt(key, parsed);
    return parsed;
  }
  Logging::LogWarning("Stored setting " + Quoted(key) + " is not an integer; using " +
                      std::to_string(defaultValue));
  PlayerPrefs::SetInt(key, defaultValue);
  return defaultValue;
}

// An integer setting that must lie in [minValue, maxValue]; out of range is reported and replaced.
int ReadIntInRange(std::string_view key, int defaultValue, int minValue, int maxValue) {
  // The default may pass through here as well, so it has to lie within the range itself; otherwise
  // a missing key would be reported as out of range.
  const int v = ReadStoredInt(key, defaultValue);
  if (v >= minValue && v <= maxValue) return v;
  Logging::LogWarning("Stored setting " + Quoted(key) + " = " + std::to_string(v) +
                      " is out of range; using " + std::to_string(defaultValue));
  PlayerPrefs::SetInt(key, defaultValue);
  return defaultValue;
}

// Booleans are integers, true exactly at 1 (a stored 2 is false, not an error).
bool ReadBool(std::string_view key) { return ReadStoredInt(key, 0) == 1; }
// Writes exactly 1 or 0, because ReadBool takes any other number as false.
void WriteBool(std::string_view key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }

// Gives one key per level and board kind: prefix 'B' with level 12 becomes "B12", and 'H' with the
// same level becomes "H12".
std::string LevelMessageKey(char prefix, int level) { return prefix + std::to_string(level); }

// "YYYY-MM-DD HH:MM:SS": one fixed, culture-independent form that the reader checks field by field.
bool ParseDateTime(const std::string& text, std::tm& out) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  // Exactly six conversions are wanted. The extra %c catches text after the seconds: "2024-3-5
  // 7:8:9" padded with five more characters has the right length of 19, but fills a seventh field
  // and is refused.
  if (text.size() != 19 ||
      std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
    return false;
  const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                                        std::chrono::day{static_cast<unsigned>(d)}};
  // ymd.ok() knows the length of each month, so "2024-02-30 10:00:00" is refused. A second of 60
  // is let through as a leap second.
  if (!ymd.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60) return false;
  // Written only after every check, so the caller's value is untouched when the text is refused.
  // The tm fields are offset: "2024-03-05 07:08:09" gives tm_year 124 and tm_mon 2, which
  // FormatDateTime turns back.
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
  // Six ints of at most 11 characters, five separators and the terminator make 72, so 96 holds the
  // text whatever the fields contain.
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return buf;
}

// Parses a JSON array whose every element satisfies `accept`; false for anything else.
template <class Accept>
bool ParseArray(const std::string& text, std::string_view key, nlohmann::json& out, Accept accept) {
  // An empty text means that no list was stored, which is normal and not worth a warning.
  if (text.empty()) return false;
  // The last argument turns exceptions off: damaged text yields a discarded value, which the next
  // line tests before it looks at the elements. An empty array passes, while a single bad element
  // rejects the whole list.
  out = nlohmann::json::parse(text, nullptr, false);
  bool ok = !out.is_discarded() && out.is_array() && std::all_of(out.begin(), out.end(), accept);
  if (!ok) Logging::LogWarning("Stored skin list " + Quoted(key) + " cannot be read; ignoring it");
  return ok;
}

}  // namespace

// A negative count in the store reads as 0 and is replaced there, so IncreaseGamesPlayed then goes
// on to 1.
int GameData::GamesPlayed() { return ReadIntInRange(KeyGamesPlayed, 0, 0, INT_MAX); }
void GameData::SetGamesPlayed(int value) { PlayerPrefs::SetInt(KeyGamesPlayed, value); }
void GameData::IncreaseGamesPlayed() { SetGamesPlayed(GamesPlayed() + 1); }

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

// Each board kind has its own revive stock, so reading, spending and resetting touch only the
// stock of the mode that is active at the call.
std::string_view GameData::CurrentGameModeReviveKey() {
  return GridManagerScript::IsHexGrid() ? KeyHexRevives : KeyBlocksRevives;
}

// The stock never exceeds the starting count (a reward restores it to exactly that).
int GameData::CurrentGameModeReviveCount() {
  return ReadIntInRange(CurrentGameModeReviveKey(), StartingRevivesCount, 0, StartingRevivesCount);
}

void GameData::SetCurrentGameModeReviveCount(int value) {
  // Stored before the panel is told, so a panel that reads the count back gets the new one.
  // Without a panel the value is still kept.
  PlayerPrefs::SetInt(CurrentGameModeReviveKey(), value);
  if (GamePlayPanelScript* panel = GamePlayPanelScript::Instance()) panel->UpdateCurrentRevives();
}

void GameData::ResetCurrentGameModeReviveCount() { SetCurrentGameModeReviveCount(StartingRevivesCount); }

std::string GameData::LastRecordingUpdateDate() {
  // A missing key gives today without a warning, unreadable text gives it with one. Neither case
  // stores it, so the answer moves on with the calendar until a date is set.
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
  // A refused text leaves the date stored earlier in place.
  if (!ParseDateTime(value, parsed)) {
    Logging::LogWarning("Not storing malformed date \"" + value + "\" under " + Quoted(KeyLastRecordingUpdateDate));
    return;
  }
  // Stores the parsed fields formatted again, not the text given. The parser accepts space-padded
  // fields, so "2024- 3- 5 07:08:09" is stored as "2024-03-05 07:08:09".
  PlayerPrefs::SetString(KeyLastRecordingUpdateDate, FormatDateTime(parsed));
}

std::string GameData::TodayText() {
  // The calendar date only decides the session-recording window; it drives no timing.
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  // Midnight makes the text the same for every call on one local day, for example "2024-03-05
  // 00:00:00".
  local.tm_hour = local.tm_min = local.tm_sec = 0;
  return FormatDateTime(local);
}

bool GameData::IsValidDateText(const std::string& text) {
  std::tm parsed{};
  return ParseDateTime(text, parsed);
}

std::string GameData::AppVersionCache() { return PlayerPrefs::GetString(KeyAppVersionCache, ""); }
void GameData::SetAppVersionCache(const std::string& value) { PlayerPrefs::SetString(KeyAppVersionCache, value); }

// Message indexes are -1 (none shown yet) or an index into a level's message list.
int GameData::GetLastShownBlocksLevelMessage(int level) {
  // The lower bound equals the default of -1, so a level without an entry reads as "none shown
  // yet" and causes no warning.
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
  // LoadUnlockedSkins rejects a stored list that contains a negative number, so letting one in
  // here would cost the player the whole list on the next start.
  if (skin < 0) {
    Logging::LogWarning("Ignoring unlock of skin " + std::to_string(skin));
    return;
  }
  if (HasSkinUnlocked(skin)) return;
  _unlockedSkins.push_back(skin);
  // Replaces the stored text with the whole list in memory. LoadUnlockedSkins must therefore have
  // run first, or the skins unlocked earlier would be dropped from it.
  PlayerPrefs::SetString(KeyUnlockedSkins, nlohmann::json(_unlockedSkins).dump());
}

void GameData::LoadUnlockedSkins() {
  // Starting from empty lets the load be repeated without keeping skins that are no longer stored.
  _unlockedSkins.clear();
  nlohmann::json list;
  if (ParseArray(PlayerPrefs::GetString(KeyUnlockedSkins, ""), KeyUnlockedSkins, list,
                 [](const nlohmann::json& e) { return e.is_number_integer() && e.get<long long>() >= 0 && e.get<long long>() <= INT_MAX; })) {
    // Duplicates in the stored list are dropped here, the first one keeping its place.
    for (const auto& e : list) {
      const int skin = e.get<int>();
      if (!HasSkinUnlocked(skin)) _unlockedSkins.push_back(skin);
    }
  }
  // The older list holds one boolean per skin, with the position as the skin index:
  // [true,false,true] unlocks 0 and 2. Merged into a newer list of [2,5] it gives [2,5,0]. It is
  // read even when the newer list is damaged, and its skins reach the new key only with the next
  // UnlockSkin that adds one.
  nlohmann::json legacy;
  if (ParseArray(PlayerPrefs::GetString(KeyLegacyUnlockedSkins, ""), KeyLegacyUnlockedSkins, legacy,
                 [](const nlohmann::json& e) { return e.is_boolean(); })) {
    for (size_t i = 0; i < legacy.size() && i <= static_cast<size_t>(INT_MAX); ++i)
      if (legacy[i].get<bool>() && !HasSkinUnlocked(static_cast<int>(i))) _unlockedSkins.push_back(static_cast<int>(i));
  }
}

void GameData::Awake() { LoadUnlockedSkins(); }

}  // namespace Vantile
