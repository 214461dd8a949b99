/*
 * Runs short scripts through the driver and judges them by exit code, by the dumps on the output
 * stream and by the messages on the error stream, which name the script line at fault. Each run
 * builds a new runner on the same data folder, so files left by one script are there for the next.
 * A failed expectation lets the script go on and a command that cannot be carried out ends it, but
 * both exit with 1.
 */
#include "driver/ScriptRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "driver/HeadlessPlatform.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

using namespace driver;

namespace {

class ScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    dir_ = std::filesystem::path(::testing::TempDir()) / ("runner_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    options_.dataDir = dir_.string();
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    engine::Log::SetEchoToStderr(true);
  }
  // Clears both streams first, so they hold the latest run alone. The runner is gone when this
  // returns, before a test looks at files or output. A script that does not parse gives 2, which
  // no test here expects.
  int Run(const std::string& text) {
    std::string error;
    auto script = Script::Parse(text, error);
    EXPECT_TRUE(script.has_value()) << error;
    if (!script) return 2;
    out_.str("");
    err_.str("");
    ScriptRunner runner(options_, 1, platform_, MakeGameHooks(), out_, err_);
    return runner.Run(*script);
  }
  // A dump is one line of JSON, so the last line that is not empty is the latest state. Throws
  // when the run printed no dump.
  nlohmann::json LastDump() const {
    std::string text = out_.str(), line;
    std::istringstream in(text);
    std::string last;
    while (std::getline(in, line))
      if (!line.empty()) last = line;
    return nlohmann::json::parse(last);
  }

  std::filesystem::path dir_;
  DriverOptions options_;
  HeadlessPlatform platform_;
  std::ostringstream out_, err_;
};

TEST_F(ScriptRunnerTest, LaunchRunsNoFrameAndFramesCountFromIt) {
  platform_.SetBuildDrawLists(true);
  // Sixty frames at 60 a second make a time of 1.0, and waiting one second more brings the count
  // to 120. The dump sits before the wait, so the state read below is that of frame 60.
  EXPECT_EQ(Run("launch\nframes 60\ndump\nexpect frame == 60\nwait 1\nexpect frame == 120\n"), 0) << err_.str();
  auto state = LastDump();
  EXPECT_EQ(state["frame"], 60);
  EXPECT_NEAR(state["time"].get<double>(), 1.0, 1e-9);
  EXPECT_EQ(state["seed"], 1);
  EXPECT_GT(platform_.framesPresented(), 0);
  EXPECT_GT(platform_.lastItemCount(), 10u) << "the demo scene is drawn";
}

TEST_F(ScriptRunnerTest, FailedExpectationsAreAllReportedThenExitOne) {
  EXPECT_EQ(Run("launch\nexpect frame == 5\nframes 2\nexpect frame == 2\nexpect frame > 9\ndump\n"), 1);
  EXPECT_NE(err_.str().find("line 2: expect frame == 5: found 0"), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("line 5: expect frame > 9: found 2"), std::string::npos) << err_.str();
  EXPECT_EQ(err_.str().find("line 4"), std::string::npos);
  EXPECT_FALSE(out_.str().empty()) << "the script went on after the failures";
}

// Unlike a failed expectation, a tap with nothing to press ends the script there, so the dump
// after it prints nothing.
TEST_F(ScriptRunnerTest, ATapOnAControlThatIsNotVisibleStopsWithExitOne) {
  // The main screen covers the gameplay screen's pause button.
  EXPECT_EQ(Run("launch\nframes 2\ntap pause\ndump\n"), 1);
  EXPECT_NE(err_.str().find("line 3: tap pause: no visible control"), std::string::npos) << err_.str();
  EXPECT_TRUE(out_.str().empty()) << "nothing after the failure ran";
}

TEST_F(ScriptRunnerTest, TheBotWithNoGameOnScreenStopsWithExitOne) {
  // Settling after the launch leaves the main screen up with no board for the bot to play on.
  EXPECT_EQ(Run("launch\nsettle\nbot 5\ndump\n"), 1);
  EXPECT_NE(err_.str().find("line 3: bot: no game on screen"), std::string::npos) << err_.str();
  EXPECT_TRUE(out_.str().empty()) << "nothing after the failure ran";
}

TEST_F(ScriptRunnerTest, FilesAreWrittenAndDeletedInTheDataFolder) {
  // File commands need no launch. The rest of the line is written as it stands, spaces and quotes
  // included, with no newline added.
  EXPECT_EQ(Run("file write save.json {\"level\": 3}\n"), 0) << err_.str();
  std::ifstream in(dir_ / "save.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "{\"level\": 3}");
  // Deleting a file that does not exist is no failure, so a script can clear a save without
  // knowing whether there is one.
  EXPECT_EQ(Run("file delete save.json\nfile delete never-was.json\n"), 0) << err_.str();
  EXPECT_FALSE(std::filesystem::exists(dir_ / "save.json"));
}

TEST_F(ScriptRunnerTest, FileTouchSetsTheLastWriteTime) {
  // Two writes in a row can share one time stamp; touch tells them apart.
  EXPECT_EQ(Run("file write a.json 1\nfile write b.json 2\nfile touch a.json 1000000000\nfile touch b.json 1000000060\n"), 0)
      << err_.str();
  // The file clock may count from another starting point than the system clock, so the time is
  // converted before it is compared with the Unix seconds in the script.
  auto seconds = [&](const char* name) {
    auto sys = std::chrono::file_clock::to_sys(std::filesystem::last_write_time(dir_ / name));
    return std::chrono::duration_cast<std::chrono::seconds>(sys.time_since_epoch()).count();
  };
  EXPECT_EQ(seconds("a.json"), 1000000000);
  EXPECT_EQ(seconds("b.json"), 1000000060);
  // Touching does not create a file: a missing one is an error, where deleting it is not.
  EXPECT_EQ(Run("file touch never-was.json 5\n"), 1);
  EXPECT_NE(err_.str().find("line 1: file touch never-was.json"), std::string::npos) << err_.str();
}

TEST_F(ScriptRunnerTest, QuitEndsTheScript) {
  // Only three frames ran, so the last line would fail if it were reached; an exit code of 0 shows
  // that it was not.
  EXPECT_EQ(Run("launch\nframes 3\nquit\nexpect frame == 99\n"), 0) << err_.str();
}

TEST_F(ScriptRunnerTest, DumpToAFileAndTheLogSinceLaunch) {
  // The full path is spelled out in the script, and the dump lands there as a single line.
  const std::string file = (dir_ / "state.json").string();
  EXPECT_EQ(Run("launch\nframes 1\ndump " + file + "\n"), 0) << err_.str();
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  auto state = nlohmann::json::parse(line);
  EXPECT_EQ(state["frame"], 1);
  EXPECT_TRUE(state["log"].is_array());
  EXPECT_TRUE(state["sounds"].is_array());
}

TEST_F(ScriptRunnerTest, AStoreFoundDamagedBeforeLaunchStaysInTheLog) {
  // The store is opened before the script runs; its complaint must survive the launch.
  std::ofstream(dir_ / engine::PlayerPrefs::kFileName) << "this is no preference store";
  EXPECT_EQ(Run("launch\nframes 1\ndump\n"), 0) << err_.str();
  const nlohmann::json log = LastDump()["log"];
  bool found = false;
  // One matching line is enough; the rest of the log may hold anything except the set-up line
  // ruled out below.
  for (const auto& line : log) found = found || line.get<std::string>().find("Preference store") != std::string::npos;
  EXPECT_TRUE(found) << log.dump();
  EXPECT_EQ(log.dump().find("dpi, seed"), std::string::npos) << "set-up information is not kept";
}

}  // namespace
