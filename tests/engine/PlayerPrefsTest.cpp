/*
 * Checks the preference store through its public calls: values go in, the store is closed or
 * reopened, and later reads must find them in its file. The store is static state shared by the
 * whole process, so the fixture points it at the test's own folder before reopening it. A read or
 * write opens a closed store by itself, which lets tests close it, prepare the file or folder, and
 * then trigger the opening. The harder cases kill a process after a save, put junk in the file and
 * use a folder that cannot exist.
 */
#include "engine/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct PlayerPrefsFixture : ::testing::Test {
  testutil::TempFolder data;
  void SetUp() override {
    Paths::SetPersistentDataPath(data.path());
    // The path is set first so that the store opens in this test's folder.
    PlayerPrefs::Reopen();
  }
  void TearDown() override {
    // The store must let go of its file before the path is cleared and before `data` is destroyed,
    // which happens after TearDown().
    PlayerPrefs::Close();
    Paths::SetPersistentDataPath("");
  }
  std::string StoreFile() const { return data.path() + "/" + PlayerPrefs::kFileName; }
};

}  // namespace

TEST_F(PlayerPrefsFixture, ValuesOfEveryTypeRoundTripAndSurviveAReopen) {
  // The explicit length carries the zero byte at index 16 into the string; built from the bare
  // literal, the text would end there and the test would miss a store that cuts at zero bytes.
  const std::string text = std::string("[0,3] \xC3\xA9 with a \0 inside", 22);
  PlayerPrefs::SetInt("GamesPlayed", 12);
  PlayerPrefs::SetInt("low", INT_MIN);
  PlayerPrefs::SetFloat("MusicVolume", -17.25f);
  PlayerPrefs::SetFloat("tiny", 1e-30f);
  PlayerPrefs::SetString("UnlockedSkinsNew", text);
  PlayerPrefs::SetString("empty", "");
  EXPECT_TRUE(PlayerPrefs::Save());
  // The first pass reads from the store that took the writes, the second from one reopened on the
  // file.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(PlayerPrefs::GetInt("GamesPlayed"), 12);
    EXPECT_EQ(PlayerPrefs::GetInt("low"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetFloat("MusicVolume"), -17.25f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), 1e-30f);
    EXPECT_EQ(PlayerPrefs::GetString("UnlockedSkinsNew"), text);
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // A stored empty string is a value, so the default given here must not replace it.
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    PlayerPrefs::Reopen();
  }
  EXPECT_EQ(PlayerPrefs::FilePath(), StoreFile());
}

TEST_F(PlayerPrefsFixture, MissingKeysAndKeysOfAnotherTypeReadAsTheDefault) {
  EXPECT_EQ(PlayerPrefs::GetInt("BlocksRevivesKey", 3), 3);
  EXPECT_EQ(PlayerPrefs::GetFloat("none", 2.5f), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("none", "x"), "x");
  PlayerPrefs::SetString("isSound", "1");
  // Text is not parsed as a number: "1" is stored, yet the result is the default 7, not 1.
  EXPECT_EQ(PlayerPrefs::GetInt("isSound", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("isSound", 7), 7);
  PlayerPrefs::SetInt("isSound", 0);  // a new type replaces the old value
  EXPECT_EQ(PlayerPrefs::GetInt("isSound", 7), 0);
  EXPECT_EQ(PlayerPrefs::GetString("isSound", "gone"), "gone");
}

TEST_F(PlayerPrefsFixture, HasKeyDeleteKeyAndDeleteAll) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetFloat("b", 2);
  PlayerPrefs::SetString("c", "3");
  EXPECT_TRUE(PlayerPrefs::HasKey("a"));
  PlayerPrefs::DeleteKey("a");
  // Deleting a key that does not exist must do no harm to the others; "b" is checked below.
  PlayerPrefs::DeleteKey("never there");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("a", -1), -1);
  EXPECT_TRUE(PlayerPrefs::HasKey("b"));
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

TEST_F(PlayerPrefsFixture, AWriteReportedSavedSurvivesSigkill) {
  // The old score of 100 reaches the file first, so a lost write in the child would show as 100
  // instead of 4321.
  PlayerPrefs::SetInt("highScoreSquare", 100);
  PlayerPrefs::Close();  // a connection must not cross a fork
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    PlayerPrefs::SetInt("highScoreSquare", 4321);
    PlayerPrefs::SetString("UnlockedSkinsNew", "[0,3]");
    char ok = PlayerPrefs::Save() ? 'y' : 'n';
    // _exit() ends the child without running the test framework's cleanup, which belongs to the
    // parent.
    if (::write(ready[1], &ok, 1) != 1) ::_exit(2);
    for (;;) ::pause();  // killed here, with the store still open
  }
  ::close(ready[1]);
  char reply = 0;
  // Waits until the child has saved, so the kill cannot come too early. With the parent's own
  // write end closed, a child that dies first makes read() return 0 instead of blocking for ever.
  ASSERT_EQ(::read(ready[0], &reply, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(reply, 'y');
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Death by signal shows that the child never got to close the store in an orderly way.
  ASSERT_TRUE(WIFSIGNALED(status));
  PlayerPrefs::Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("highScoreSquare"), 4321);
  EXPECT_EQ(PlayerPrefs::GetString("UnlockedSkinsNew"), "[0,3]");
}

TEST_F(PlayerPrefsFixture, ADamagedStoreIsLoggedKeptAsideAndReplacedByAnEmptyOne) {
  PlayerPrefs::SetInt("GamesPlayed", 5);
  PlayerPrefs::Close();
  struct Case { const char* name; std::string bytes; };
  std::string garbage(4096, '\0');
  // The bytes are the same on every run and start with 0, whereas a SQLite file starts with the
  // text "SQLite format 3".
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 2654435761u) >> 13);
  for (const Case& c : {Case{"garbage", garbage}, Case{"text", "this is not a database"}}) {
    // A write-ahead log left beside the file belongs to the earlier database and must not be
    // applied to the new bytes.
    fs::remove(StoreFile() + "-wal");
    fs::remove(StoreFile() + "-shm");
    std::ofstream(StoreFile(), std::ios::binary | std::ios::trunc) << c.bytes;
    std::vector<std::string> errors;
    Log::SetEchoToStderr(false);
    // The listener holds a reference to `errors`, so it has to be removed before this pass of the
    // loop ends.
    int id = Log::AddListener([&](LogLevel level, const std::string& line) {
      if (level == LogLevel::Error) errors.push_back(line);
    });
    EXPECT_EQ(PlayerPrefs::GetInt("GamesPlayed", -1), -1) << c.name;  // opens: empty store
    Log::RemoveListener(id);
    Log::SetEchoToStderr(true);
    ASSERT_EQ(errors.size(), 1u) << c.name;
    EXPECT_NE(errors[0].find(StoreFile()), std::string::npos) << errors[0];
    // The game goes on: the new store takes and keeps writes.
    PlayerPrefs::SetInt("GamesPlayed", 6);
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("GamesPlayed"), 6) << c.name;
    PlayerPrefs::Close();
  }
  // Both damaged files were kept, neither overwritten.
  std::ifstream first(StoreFile() + ".corrupt", std::ios::binary);
  // The garbage was set aside first and has the plain suffix; the text file, damaged second, had
  // to take ".corrupt.1".
  std::string kept((std::istreambuf_iterator<char>(first)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, garbage);
  EXPECT_TRUE(fs::exists(StoreFile() + ".corrupt.1"));
}

TEST_F(PlayerPrefsFixture, AnUnwritableFolderFallsBackToMemory) {
  PlayerPrefs::Close();
  // Even root cannot create a folder under /proc, so this works whatever user runs the tests.
  Paths::SetPersistentDataPath("/proc/vantile-cannot-be-here");
  Log::SetEchoToStderr(false);
  PlayerPrefs::SetInt("a", 3);
  Log::SetEchoToStderr(true);
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);
  // The value can be read back but is on no disk, so Save() must not report success.
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_EQ(PlayerPrefs::FilePath(), "");
}

TEST_F(PlayerPrefsFixture, SaveWithTheStoreClosedCreatesNoStore) {
  PlayerPrefs::Close();
  fs::remove(StoreFile());
  EXPECT_TRUE(PlayerPrefs::Save());  // nothing was written, so nothing is missing from the disk
  EXPECT_FALSE(fs::exists(StoreFile()));
  PlayerPrefs::SetInt("isSound", 0);  // the first write opens it
  EXPECT_TRUE(fs::exists(StoreFile()));
  EXPECT_TRUE(PlayerPrefs::Save());
}

// If equal writes are skipped by comparing with a remembered value, DeleteKey() must forget that
// value too. Otherwise the second "a" would be skipped and the key would be missing after the
// reopen.
TEST_F(PlayerPrefsFixture, AnUnchangedWriteKeepsTheValueAndADeletedKeyReadsAsTheDefault) {
  PlayerPrefs::SetInt("highScoreHex", 42);
  PlayerPrefs::SetInt("highScoreHex", 42);
  PlayerPrefs::SetString("name", "a");
  PlayerPrefs::DeleteKey("name");
  PlayerPrefs::SetString("name", "a");  // the same text again after a delete is a real write
  PlayerPrefs::Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("highScoreHex"), 42);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "a");
  PlayerPrefs::DeleteKey("name");
  PlayerPrefs::Reopen();
  EXPECT_EQ(PlayerPrefs::GetString("name", "none"), "none");
}
