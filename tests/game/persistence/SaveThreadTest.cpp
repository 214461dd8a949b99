/*
 * Checks that saves reach the disk whole and in the order they were asked for. Each save or
 * deletion runs on a worker, and work on one path takes turns through FileTurnstile, so the tests
 * can hold a turn themselves to make later work pile up behind it. WorkerCount tells them when
 * everything has finished and the file may be read.
 */
#include "game/persistence/SaveThread.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/TempFolder.h"
#include "engine/World.h"
#include "game/persistence/FileTurnstile.h"
#include "game/persistence/ResetSaveStateThread.h"
#include "game/persistence/SaveGameManager.h"
#include "game/persistence/WorkerCount.h"

namespace {

using Vantile::LevelStateProps;
using Vantile::SaveThread;
using Vantile::Util::FileTurnstile;
using Vantile::Util::ResetSaveStateThread;
using Vantile::Util::WorkerCount;

// Written exactly as ToJson writes it, since the tests compare the file's bytes with this text.
constexpr const char* kInProgress =
    R"({"gameInProgress":true,"score":46,"levelScoreProgress":46,"levelNumber":1,)"
    R"("currentShapes":["NameA","","NameB"],"fittingGridPos":"0_3_2_0,0_4_2_1"})";
constexpr const char* kReset =
    R"({"gameInProgress":false,"score":0,"levelScoreProgress":0,"levelNumber":0,)"
    R"("currentShapes":["","",""],"fittingGridPos":null})";

// Gives "" for a file that can't be opened as well as for an empty one, so a test that cares must
// check for existence separately.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

LevelStateProps InProgress() { return *LevelStateProps::FromJson(kInProgress); }

TEST(SaveThread, WritesTheRecordExactlyAndLeavesNothingElseInTheFolder) {
  testutil::TempFolder folder;
  const std::string path = folder.path() + "/BlocksGameState.json";
  // The second record is shorter than the first, so leftovers of the longer text would show up in
  // the comparison.
  for (const auto& [record, text] : {std::pair{InProgress(), kInProgress}, std::pair{LevelStateProps{}, kReset}}) {
    SaveThread::Start(record, path);
    WorkerCount::WaitUntilIdle();
    EXPECT_EQ(ReadAll(path), text);
  }
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1) << "no temporary file is left beside the save";
}

TEST(SaveThread, ReplacesTheFileInsteadOfRewritingItInPlace) {
  // A save cut off half-way must leave the previous record whole. A reader that opened the file
  // before the save shows it: it keeps reading the complete old record, never a part of the new.
  testutil::TempFolder folder;
  const std::string path = folder.Write("BlocksGameState.json", kReset);
  // Opened before the save but not read until after it.
  std::ifstream before(path, std::ios::binary);
  ASSERT_TRUE(before);
  SaveThread::Start(InProgress(), path);
  WorkerCount::WaitUntilIdle();
  std::ostringstream old;
  old << before.rdbuf();
  EXPECT_EQ(old.str(), kReset);
  EXPECT_EQ(ReadAll(path), kInProgress);
}

TEST(SaveThread, AFailedWriteIsLoggedAndLaterWorkOnTheFileGoesOn) {
  testutil::TempFolder folder;
  const std::string path = folder.path() + "/missing-folder/BlocksGameState.json";
  engine::Log::SetEchoToStderr(false);
  std::string error;
  const int id = engine::Log::AddListener([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) error += line;
  });
  SaveThread::Start(InProgress(), path);
  WorkerCount::WaitUntilIdle();
  engine::Log::RemoveListener(id);
  engine::Log::SetEchoToStderr(true);
  EXPECT_NE(error.find("[SAVE] Could not save the game"), std::string::npos) << error;
  // The same path is used again once its folder exists. A failed save that kept its turn would
  // block this one for good.
  std::filesystem::create_directories(folder.path() + "/missing-folder");
  SaveThread::Start(InProgress(), path);
  WorkerCount::WaitUntilIdle();
  EXPECT_EQ(ReadAll(path), kInProgress);
}

TEST(SaveThread, SavesAndDeletionsOfOneFileRunInTheOrderAsked) {
  struct Case {
    const char* steps;  // s: save the game in progress, r: save the reset record, d: delete
    const char* left;   // the file's text at the end, "" when there is none
  };
  // The last step decides the result: "sdr" ends with the reset record and "srd" with no file. The
  // file carries over between cases, so "dds" begins without one and its deletions must cope with
  // that.
  const Case cases[] = {{"sdr", kReset}, {"srd", ""}, {"dds", kInProgress}, {"rsds", kInProgress}};
  testutil::TempFolder folder;
  const std::string path = folder.path() + "/HexGameState.json";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    // Work asked for earlier and still running holds every step back, so all of them wait at once.
    const uint64_t earlier = FileTurnstile::TakeTicket(path);
    for (const char* step = c.steps; *step != '\0'; ++step) {
      // The place in the queue has to be fixed while this loop runs; if it were taken when a
      // worker gets going, thread scheduling could swap the steps.
      if (*step == 'd')
        ResetSaveStateThread::Create(path)->Start();
      else
        SaveThread::Start(*step == 's' ? InProgress() : LevelStateProps{}, path);
    }
    // Lets the waiting steps go. Without it they would wait for ever, and so would the next line.
    FileTurnstile::FinishTurn(path, earlier);
    WorkerCount::WaitUntilIdle();
    // Checked apart from the text, because ReadAll gives "" both for no file and for an empty one.
    EXPECT_EQ(std::filesystem::exists(path), *c.left != '\0');
    EXPECT_EQ(ReadAll(path), c.left);
  }
}

TEST(SaveThread, QuittingWaitsForASaveThatIsStillRunning) {
  testutil::TempFolder folder;
  engine::Paths::SetPersistentDataPath(folder.path());
  {
    engine::World world;
    world.CreateGameObject("SaveGameManager")->AddComponent<SaveGameManager>();
    const std::string path = SaveGameManager::BlocksGameSaveFilePath();
    // Holds the save back so that it is still unfinished when quitting begins.
    const uint64_t earlier = FileTurnstile::TakeTicket(path);
    SaveThread::Start(InProgress(), path);
    // Needs its own thread, because ApplicationQuit is expected to block this one until the save
    // is done.
    std::thread finishEarlier([&] { FileTurnstile::FinishTurn(path, earlier); });
    world.ApplicationQuit();
    // Both values are taken right after quitting returns, before the join and the wait below could
    // hide a save that was still running.
    const int running = WorkerCount::Running();
    const std::string text = ReadAll(path);
    finishEarlier.join();
    WorkerCount::WaitUntilIdle();
    EXPECT_EQ(running, 0);
    EXPECT_EQ(text, kInProgress);
  }
  // The data path is global, so it is put back for the tests that follow.
  engine::Paths::SetPersistentDataPath("");
}

}  // namespace
