// How the preference store keeps what the player had when its file is damaged, empty, holds values
// too wide for the game, or cannot be written.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/InChild.h"
#include "engine/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct PrefsRecoveryTest : ::testing::Test {
  testutil::TempFolder data;
  std::vector<std::pair<LogLevel, std::string>> lines;
  int listener = -1;

  void SetUp() override {
    Log::SetEchoToStderr(false);
    listener = Log::AddListener([this](LogLevel level, const std::string& line) { lines.emplace_back(level, line); });
    Paths::SetPersistentDataPath(data.path());
    PlayerPrefs::Reopen();
  }
  void TearDown() override {
    PlayerPrefs::Close();
    Paths::SetPersistentDataPath("");
    Log::RemoveListener(listener);
    Log::SetEchoToStderr(true);
  }
  std::string StoreFile() const { return data.path() + "/" + PlayerPrefs::kFileName; }
  std::vector<std::string> LinesAt(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& [l, text] : lines)
      if (l == level) out.push_back(text);
    return out;
  }
  // Runs SQL straight on the store file, as another program (or an older game) would have.
  void Exec(const std::string& sql) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(PrefsRecoveryTest, IntegersBeyondThirtyTwoBitsReadAsTheNearestIntAndAreLoggedOnce) {
  PlayerPrefs::SetInt("GamesPlayed", 1);
  PlayerPrefs::Close();
  Exec("INSERT OR REPLACE INTO prefs VALUES ('highScoreSquare', 0, 99999999999), "
       "('below', 0, -99999999999), ('highScoreHex', 0, 18446744073709551615)");
  lines.clear();
  for (int read = 0; read < 2; ++read) {
    EXPECT_EQ(PlayerPrefs::GetInt("highScoreSquare"), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetInt("below"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("highScoreHex"), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetInt("GamesPlayed"), 1);
  }
  const auto warnings = LinesAt(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 3u);
  for (const char* key : {"highScoreSquare", "below", "highScoreHex"}) {
    bool named = false;
    for (const auto& w : warnings) named = named || w.find(std::string("'") + key + "'") != std::string::npos;
    EXPECT_TRUE(named) << key;
  }
  // Nothing is rewritten by reading: the wide value stays in the file until the game stores another.
  PlayerPrefs::SetInt("GamesPlayed", 2);
  PlayerPrefs::Close();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'highScoreSquare'", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int64(st, 0), 99999999999LL);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// Zeroes every page of the store file whose b-tree page type is `pageType` and for which `pick`
// says yes (given the page's bytes).
void DamagePages(const std::string& file, unsigned char pageType, const std::function<bool(const std::string&)>& pick) {
  std::string bytes = ReadFile(file);
  const size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
  for (size_t at = pageSize; at + pageSize <= bytes.size(); at += pageSize) {  // page 1 holds the schema
    const std::string page = bytes.substr(at, pageSize);
    if (static_cast<unsigned char>(page[0]) != pageType || !pick(page)) continue;
    std::memset(bytes.data() + at, 0, pageSize);
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST_F(PrefsRecoveryTest, ADamagedStoreHandsEveryReadableRowToTheNewStore) {
  constexpr int kRows = 400;  // enough to spread the table and its key index over many pages
  constexpr unsigned char kIndexLeaf = 0x0A, kTableLeaf = 0x0D;
  struct Case {
    const char* name;
    unsigned char pageType;
    bool onlyOnePage;
  };
  for (const Case& c : {Case{"every key index page", kIndexLeaf, false}, Case{"one table page", kTableLeaf, true}}) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::Close();  // a fresh file each time, with no free pages left from earlier rows
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(StoreFile() + suffix);
    for (int i = 0; i < kRows; ++i) PlayerPrefs::SetString("note" + std::to_string(i), std::string(40, 'a' + i % 26));
    PlayerPrefs::SetInt("highScoreSquare", 5000);
    PlayerPrefs::Close();
    ASSERT_FALSE(fs::exists(StoreFile() + "-wal"));  // every row is in the main file
    int damaged = 0;
    DamagePages(StoreFile(), c.pageType, [&](const std::string& page) {
      if ((c.onlyOnePage && damaged > 0) || page.find("highScoreSquare") != std::string::npos) return false;
      return ++damaged > 0;
    });
    ASSERT_GT(damaged, 0);
    lines.clear();
    EXPECT_EQ(PlayerPrefs::GetInt("highScoreSquare"), 5000);  // opens the store
    int kept = 0;
    for (int i = 0; i < kRows; ++i) kept += PlayerPrefs::HasKey("note" + std::to_string(i)) ? 1 : 0;
    if (c.onlyOnePage) {
      EXPECT_GT(kept, kRows / 2);
      EXPECT_LT(kept, kRows);
    } else {
      EXPECT_EQ(kept, kRows);
    }
    const auto errors = LinesAt(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(std::to_string(kept + 1) + " values"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(".corrupt"), std::string::npos) << errors[0];
    // The copied rows are in the new file, not only in memory.
    PlayerPrefs::Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("highScoreSquare"), 5000);
    int keptOnDisk = 0;
    for (int i = 0; i < kRows; ++i) keptOnDisk += PlayerPrefs::HasKey("note" + std::to_string(i)) ? 1 : 0;
    EXPECT_EQ(keptOnDisk, kept);
  }
  EXPECT_TRUE(fs::exists(StoreFile() + ".corrupt"));
  EXPECT_TRUE(fs::exists(StoreFile() + ".corrupt.1"));
}

TEST_F(PrefsRecoveryTest, AZeroByteStoreIsAnEmptyStore) {
  PlayerPrefs::Close();
  fs::remove(StoreFile());
  std::ofstream(StoreFile(), std::ios::binary | std::ios::trunc).close();
  lines.clear();
  EXPECT_FALSE(PlayerPrefs::HasKey("highScoreSquare"));
  EXPECT_TRUE(LinesAt(LogLevel::Error).empty());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].second.find("empty"), std::string::npos) << lines[0].second;
  EXPECT_FALSE(fs::exists(StoreFile() + ".corrupt"));
  EXPECT_EQ(PlayerPrefs::FilePath(), StoreFile());
  PlayerPrefs::SetInt("highScoreSquare", 7);
  EXPECT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("highScoreSquare"), 7);
}

using testutil::InChild;

TEST_F(PrefsRecoveryTest, AStoreThatCannotBeWrittenIsStillReadAndTheLogSaysWhy) {
  struct Case {
    const char* name;
    std::function<bool(const std::string& folder)> restrict;  // false when it could not be set up
    const char* why;                                          // part of the reason in the log line
  };
  const Case cases[] = {
      {"read-only data folder",
       [](const std::string& folder) {
         // Root ignores file modes; give the rights up first (the child is thrown away after).
         if (::chmod(folder.c_str(), 0555) != 0) return false;
         if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return false;
         return ::access(folder.c_str(), W_OK) != 0;
       },
       "readonly"},
      {"full disk",
       [](const std::string&) {
         std::signal(SIGXFSZ, SIG_IGN);
         rlimit none{0, RLIM_INFINITY};
         return ::setrlimit(RLIMIT_FSIZE, &none) == 0;
       },
       "I/O"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::Reopen();
    PlayerPrefs::SetInt("highScoreSquare", 5000);
    PlayerPrefs::SetString("UnlockedSkinsNew", "[0,2]");
    PlayerPrefs::Close();  // a connection must not cross a fork
    ::chmod(data.path().c_str(), 0755);
    const std::string folder = data.path(), file = StoreFile();
    const std::string failure = InChild([&]() -> std::string {
      if (!c.restrict(folder)) return "could not restrict the folder";
      std::vector<std::string> errors;
      Log::AddListener([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
      });
      PlayerPrefs::Reopen();
      if (PlayerPrefs::GetInt("highScoreSquare") != 5000) return "high score hidden";
      if (PlayerPrefs::GetString("UnlockedSkinsNew") != "[0,2]") return "skins hidden";
      PlayerPrefs::SetInt("highScoreSquare", 6000);  // kept for this run
      if (PlayerPrefs::GetInt("highScoreSquare") != 6000) return "write not kept in memory";
      if (PlayerPrefs::Save() || PlayerPrefs::Save()) return "Save() claims the disk has the writes";
      if (PlayerPrefs::FilePath() != file) return "store file not reported";
      if (errors.size() != 1) return std::to_string(errors.size()) + " error lines";
      if (errors[0].find("read-only") == std::string::npos || errors[0].find(c.why) == std::string::npos)
        return "log line does not say why: " + errors[0];
      return "";
    });
    EXPECT_EQ(failure, "");
    ::chmod(data.path().c_str(), 0755);
    PlayerPrefs::Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("highScoreSquare"), 5000);  // the file itself was never touched
  }
}

// A rescue of an earlier version cut short by a kill left the values only in the damaged copy,
// beside no store or a new empty one: the next start copies them in again.
TEST_F(PrefsRecoveryTest, ValuesLeftOnlyInTheDamagedCopyAreSalvagedAtStart) {
  for (bool emptyStore : {false, true}) {
    SCOPED_TRACE(emptyStore ? "an empty new store" : "no store");
    PlayerPrefs::Reopen();
    PlayerPrefs::SetInt("highScoreSquare", 5000);
    PlayerPrefs::SetString("UnlockedSkinsNew", "[0,2]");
    PlayerPrefs::Close();
    for (const std::string& name : {std::string(".corrupt"), std::string(".corrupt.1")}) fs::remove(StoreFile() + name);
    fs::rename(StoreFile(), StoreFile() + ".corrupt");
    // The new store an earlier version made before it was killed: a table and no rows.
    if (emptyStore) Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
    lines.clear();
    EXPECT_EQ(PlayerPrefs::GetInt("highScoreSquare"), 5000);
    EXPECT_EQ(PlayerPrefs::GetString("UnlockedSkinsNew"), "[0,2]");
    const auto warnings = LinesAt(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("2 values"), std::string::npos) << warnings[0];
    PlayerPrefs::Reopen();  // on disk, not only in memory
    EXPECT_EQ(PlayerPrefs::GetInt("highScoreSquare"), 5000);
    EXPECT_TRUE(fs::exists(StoreFile() + ".corrupt"));
  }
}

// A store file the game may not write in a folder it may: SQLite opens it read-only without a
// word. It is replaced once by a writable file with the same values, so the session's scores stay.
TEST_F(PrefsRecoveryTest, AReadOnlyStoreFileInAWritableFolderBecomesWritableOnce) {
  PlayerPrefs::SetInt("highScoreSquare", 5000);
  PlayerPrefs::Close();
  ASSERT_EQ(::chmod(StoreFile().c_str(), 0444), 0);
  ASSERT_EQ(::chmod(data.path().c_str(), 0777), 0);
  const std::string failure = InChild([&]() -> std::string {
    // Root writes any file whatever its mode; give the rights up first (the child is thrown away).
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return "could not give up root";
    if (::access(StoreFile().c_str(), W_OK) == 0) return "the store file is still writable";
    std::vector<std::string> problems;
    Log::AddListener([&](LogLevel level, const std::string& line) {
      if (level != LogLevel::Info) problems.push_back(line);
    });
    PlayerPrefs::Reopen();
    if (PlayerPrefs::GetInt("highScoreSquare") != 5000) return "high score hidden";
    for (int move = 1; move <= 30; ++move) PlayerPrefs::SetInt("highScoreSquare", 5000 + move);
    if (!PlayerPrefs::Save()) return "the writes did not reach the disk";
    PlayerPrefs::Reopen();
    if (PlayerPrefs::GetInt("highScoreSquare") != 5030) return "the session's high score was lost";
    if (problems.size() != 1) return std::to_string(problems.size()) + " problem lines";
    if (problems[0].find("could only be read") == std::string::npos) return "log line does not say why: " + problems[0];
    return "";
  });
  EXPECT_EQ(failure, "");
}

// Something at the store's name that is no store file of this folder is left alone: the game
// neither hangs on a FIFO nor writes through a link, and says so once.
TEST_F(PrefsRecoveryTest, AFifoOrALinkOutOfTheFolderAtTheStoreNameIsLeftAlone) {
  testutil::TempFolder outside;
  const std::string target = outside.Write("elsewhere.sqlite", "someone else's file");
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  const Case cases[] = {
      {"a FIFO", [](const std::string& store) { ASSERT_EQ(::mkfifo(store.c_str(), 0644), 0); }},
      {"a link out of the folder", [&](const std::string& store) { fs::create_symlink(target, store); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::Close();
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(StoreFile() + suffix);
    c.make(StoreFile());
    const std::string failure = InChild(
        [&]() -> std::string {
          std::vector<std::string> errors;
          Log::AddListener([&](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) errors.push_back(line);
          });
          if (PlayerPrefs::GetInt("highScoreSquare", -1) != -1) return "a value from nowhere";
          for (int move = 0; move < 30; ++move) PlayerPrefs::SetInt("highScoreSquare", move);
          if (PlayerPrefs::GetInt("highScoreSquare") != 29) return "the session's value was not kept";
          if (errors.size() != 1) return std::to_string(errors.size()) + " error lines";
          if (errors[0].find("left alone") == std::string::npos) return "log line does not say why: " + errors[0];
          return "";
        },
        10);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(ReadFile(target), "someone else's file");
  }
}

// A data folder deeper than SQLite's file names may be: the store still reaches the disk, and the
// log says how it was opened.
TEST_F(PrefsRecoveryTest, AStoreInAFolderWithAVeryLongPathIsKeptOnDisk) {
  std::string folder = data.path();
  while (folder.size() < 600) folder += "/" + std::string(60, 'd');
  ASSERT_TRUE(fs::create_directories(folder));
  Paths::SetPersistentDataPath(folder);
  lines.clear();
  PlayerPrefs::Reopen();
  PlayerPrefs::SetInt("highScoreSquare", 5000);
  EXPECT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();
  EXPECT_TRUE(fs::exists(folder + "/" + PlayerPrefs::kFileName));
  PlayerPrefs::Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("highScoreSquare"), 5000);
  EXPECT_TRUE(LinesAt(LogLevel::Error).empty()) << LinesAt(LogLevel::Error).front();
  const auto warnings = LinesAt(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 2u);  // one per open
  EXPECT_NE(warnings[0].find("characters is longer than"), std::string::npos) << warnings[0];
  Paths::SetPersistentDataPath(data.path());
}

}  // namespace

