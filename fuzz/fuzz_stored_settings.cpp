// Writes arbitrary rows into the preference store's file, as a damaged or hand-edited store would
// hold them (any type column, any kind of value), then reopens the store and runs every typed read
// and every game reader of stored settings. Nothing may crash, and each reader must keep its
// promise: counters in range, a readable date, a skin list without negatives or repeats, and the
// same answer when asked twice.
#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "game/base/GameData.h"
#include "game/board/GridManagerScript.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using Vantile::GameData;

// The keys the game reads; the typed reads of the store are asked for each.
const char* const kKeys[] = {"GamesPlayed", "AskedToRateAtGame", "RatedGame", "DeclinedGameRate",
                             "BlocksGamePlayedBefore", "HexGamePlayedBefore", "BackgroundColor",
                             "SelectedSkin", "UnlockedSkinsNew", "UnlockedSkins", "PlayedTutorial",
                             "PlayedHexTutorial", "BlocksRevivesKey", "HexRevivesKey",
                             "last-update-date", "version-cache", "B1", "H1", "B0", "H2"};

void Check(bool holds) {
  if (!holds) std::abort();
}

// The store's folder (under $TMPDIR; scripts/fuzz.sh points that at memory) and a connection of
// our own to its file that writes each input's rows; the game's store reopens after every write.
struct Store {
  fs::path folder;
  sqlite3* db = nullptr;
  sqlite3_stmt* insert = nullptr;
  Store() {
    std::string dir = (fs::temp_directory_path() / "vantile-fuzz-prefs-XXXXXX").string();
    Check(mkdtemp(dir.data()) != nullptr);
    folder = dir;
    engine::Log::SetEchoToStderr(false);
    engine::Paths::SetPersistentDataPath(dir);
    const std::string file = (folder / PlayerPrefs::kFileName).string();
    Check(sqlite3_open(file.c_str(), &db) == SQLITE_OK);
    Check(sqlite3_exec(db,
                       "PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF; CREATE TABLE IF NOT EXISTS prefs "
                       "(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                       nullptr, nullptr, nullptr) == SQLITE_OK);
    Check(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1,
                             &insert, nullptr) == SQLITE_OK);
  }
  ~Store() {
    PlayerPrefs::Close();
    sqlite3_finalize(insert);
    sqlite3_close(db);
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

// The words of one input line.
std::vector<std::string> Words(std::string_view line, size_t most) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < line.size() && words.size() + 1 < most) {
    const size_t space = line.find(' ', at);
    if (space == std::string_view::npos) break;
    words.emplace_back(line.substr(at, space - at));
    at = space + 1;
  }
  words.emplace_back(line.substr(at));
  return words;
}

// Replaces the store's rows with the ones the input describes, through a connection of our own.
// One row a line: "KEY TYPE int|real|text|blob|null VALUE", TYPE being the stored type column
// (0 int, 1 float, 2 string as the store writes them, or any other number). A line
// "date TEXT" is kept for the date setter instead.
void WriteRows(sqlite3* db, sqlite3_stmt* insert, std::string_view input, std::string& dateText) {
  sqlite3_exec(db, "DELETE FROM prefs; BEGIN", nullptr, nullptr, nullptr);
  while (!input.empty()) {
    const size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    if (line.rfind("date ", 0) == 0) {
      dateText = std::string(line.substr(5));
      continue;
    }
    const std::vector<std::string> w = Words(line, 4);
    if (w.size() < 3) continue;
    sqlite3_reset(insert);
    sqlite3_bind_text(insert, 1, w[0].data(), static_cast<int>(w[0].size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert, 2, std::strtoll(w[1].c_str(), nullptr, 10));
    const std::string value = w.size() > 3 ? w[3] : std::string();
    if (w[2] == "int")
      sqlite3_bind_int64(insert, 3, std::strtoll(value.c_str(), nullptr, 10));
    else if (w[2] == "real")  // strtod also reads "inf", "nan" and values beyond a float's range
      sqlite3_bind_double(insert, 3, std::strtod(value.c_str(), nullptr));
    else if (w[2] == "text")
      sqlite3_bind_text(insert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    else if (w[2] == "blob")
      sqlite3_bind_blob(insert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    else
      sqlite3_bind_null(insert, 3);
    sqlite3_step(insert);
  }
  sqlite3_reset(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

void ReadEverything() {
  for (const char* key : kKeys) {
    (void)PlayerPrefs::GetInt(key, 7);
    (void)PlayerPrefs::GetFloat(key, 0.5f);
    (void)PlayerPrefs::GetString(key, "none");
    (void)PlayerPrefs::HasKey(key);
  }
  const int played = GameData::GamesPlayed();
  Check(played >= 0 && played == GameData::GamesPlayed());
  const int asked = GameData::AskedToRateAtGame();
  Check(asked >= 0 && asked == GameData::AskedToRateAtGame());
  const int skin = GameData::SelectedSkin();
  Check(skin >= 0 && skin == GameData::SelectedSkin());
  for (bool (*flag)() : {&GameData::RatedGame, &GameData::DeclinedGameRate, &GameData::BlocksGamePlayedBefore,
                         &GameData::HexGamePlayedBefore, &GameData::LightColorMode, &GameData::PlayedBlocksTutorial,
                         &GameData::PlayedHexTutorial})
    Check(flag() == flag());
  for (bool hex : {false, true}) {
    GridManagerScript::SetIsHexGrid(hex);
    // A stock above the starting three is the player's and is kept; below none reads as none.
    const int revives = GameData::CurrentGameModeReviveCount();
    Check(revives >= 0 && revives == GameData::CurrentGameModeReviveCount());
  }
  GridManagerScript::SetIsHexGrid(false);
  for (int level : {0, 1, 2}) {
    const int blocks = GameData::GetLastShownBlocksLevelMessage(level);
    const int hex = GameData::GetLastShownHexLevelMessage(level);
    Check(blocks >= -1 && hex >= -1);
  }
  const std::string date = GameData::LastRecordingUpdateDate();
  Check(GameData::IsValidDateText(date) && date == GameData::LastRecordingUpdateDate());
  (void)GameData::AppVersionCache();
  GameData::LoadUnlockedSkins();
  std::vector<int> skins = GameData::UnlockedSkins();
  Check(std::all_of(skins.begin(), skins.end(), [](int s) { return s >= 0; }));
  std::sort(skins.begin(), skins.end());
  Check(std::adjacent_find(skins.begin(), skins.end()) == skins.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Store store;
  std::string date;
  PlayerPrefs::Close();
  WriteRows(store.db, store.insert, std::string_view(reinterpret_cast<const char*>(data), size), date);
  PlayerPrefs::Reopen();
  ReadEverything();
  // The date setter reads its text too; whatever it keeps must read back as that date.
  GameData::SetLastRecordingUpdateDate(date);
  if (GameData::IsValidDateText(date)) Check(GameData::IsValidDateText(GameData::LastRecordingUpdateDate()));
  return 0;
}
