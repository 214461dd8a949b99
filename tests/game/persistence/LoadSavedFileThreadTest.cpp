/*
 * Checks that a saved game is read on a worker and handed over on the main thread. Start does the
 * reading in the background and queues the callback, which runs when MainThreadDispatcher::RunJobs
 * is called. The tests therefore wait for the workers to be idle first and run the jobs second. A
 * file that is missing or damaged still ends in a callback, with a new record and a line in the
 * log.
 */
#include "game/persistence/LoadSavedFileThread.h"

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/TempFolder.h"
#include "game/base/Logging.h"
#include "game/persistence/MainThreadDispatcher.h"
#include "game/persistence/WorkerCount.h"

namespace {

using Vantile::LevelStateProps;
using Vantile::MainThreadDispatcher;
using Vantile::Util::LoadSavedFileThread;
using Vantile::Util::WorkerCount;

// Reads `path` on a worker and returns what the callback received on this thread.
std::optional<LevelStateProps> ReadOnWorker(const std::string& path) {
  // Runs jobs left in the queue from before, so that the RunJobs below has just this read to
  // deliver.
  MainThreadDispatcher::RunJobs();
  std::optional<LevelStateProps> received;
  int calls = 0;
  // The callback refers to locals of this function, so it has to run before the function returns.
  // The second RunJobs sees to that.
  LoadSavedFileThread::Start(path, [&](LevelStateProps props, bool) {
    ++calls;
    received = std::move(props);
  });
  // Once the worker is done its result is in the queue, so a call counted at this point would have
  // come from the wrong thread.
  WorkerCount::WaitUntilIdle();
  EXPECT_EQ(calls, 0) << "the callback waits for the main thread";
  MainThreadDispatcher::RunJobs();
  EXPECT_EQ(calls, 1);
  return received;
}

TEST(LoadSavedFileThread, DeliversTheParsedRecord) {
  testutil::TempFolder folder;
  const std::string path = folder.Write(
      "HexGameState.json",
      R"({"gameInProgress":true,"score":46,"levelScoreProgress":4,"levelNumber":2,"currentShapes":["A","","B"],"fittingGridPos":""})");
  auto props = ReadOnWorker(path);
  ASSERT_TRUE(props);
  EXPECT_TRUE(props->gameInProgress);
  EXPECT_EQ(props->score, 46);
  EXPECT_EQ(props->currentShapes[2], "B");
}

// A path with no file, JSON cut off in a word, a valid null and an empty file: the caller cannot
// tell them apart by the record, which equals a new one each time.
TEST(LoadSavedFileThread, MissingOrDamagedFilesGiveANewRecord) {
  testutil::TempFolder folder;
  const std::vector<std::string> paths = {folder.path() + "/missing.json",
                                          folder.Write("damaged.json", "{\"gameInProgress\":tr"),
                                          folder.Write("null.json", "null"), folder.Write("empty.json", "")};
  const std::string fresh = LevelStateProps{}.ToJson();
  for (const std::string& path : paths) {
    auto props = ReadOnWorker(path);
    ASSERT_TRUE(props) << path;
    EXPECT_EQ(props->ToJson(), fresh) << path;
  }
}

TEST(LoadSavedFileThread, ADamagedFileIsLoggedAsASaveProblem) {
  testutil::TempFolder folder;
  const std::string path = folder.Write("damaged.json", "not json");
  std::vector<std::string> lines;
  // Lines can arrive from the worker as well as from this thread, so the vector is guarded.
  std::mutex lock;
  const int listener = engine::Log::AddListener([&](engine::LogLevel, const std::string& line) {
    std::lock_guard<std::mutex> guard(lock);
    lines.push_back(line);
  });
  // A line logged for certain. If even this one is missing, the log wrapper is at fault and not
  // the loader, and the ASSERT below says so.
  Vantile::Logging::Log("probe: does the game log reach the engine log?");
  ReadOnWorker(path);
  engine::Log::RemoveListener(listener);
  ASSERT_FALSE(lines.empty()) << "the game's log wrapper wrote nothing to the engine log";
  std::lock_guard<std::mutex> guard(lock);
  bool logged = false;
  // rfind with position 0 can match just at the start, so this asks for a line that begins with
  // the tag and names the file.
  for (const auto& line : lines) logged = logged || (line.rfind("[SAVE] ", 0) == 0 && line.find(path) != std::string::npos);
  EXPECT_TRUE(logged);
}

}  // namespace
