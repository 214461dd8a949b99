// Runs of the game one after another in one process, each in a world of its own: a run depends on
// its seed and its data folder only, never on a run before it. The same seed gives the same dumps
// (and the same shake of a shaken object), another seed other boards and another shake.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "driver/GameHooks.h"
#include "driver/HeadlessPlatform.h"
#include "driver/ScriptRunner.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tweens.h"
#include "game/persistence/WorkerCount.h"

using namespace driver;

namespace {

constexpr const char* kGame =
    "prefs set PlayedTutorial int 1\nprefs set PlayedHexTutorial int 1\n"
    "launch\nsettle\ntap blocks\nsettle\nbot 30\ndump\nbot 15\ndump\n";

struct Played {
  std::vector<nlohmann::json> dumps;
  std::vector<float> shake;  // a shaken object's x and y, frame by frame
};

class SeededRuns : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetEchoToStderr(false); }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    engine::Log::SetEchoToStderr(true);
  }

  // One run in a fresh data folder of the same name, as a new process would have it.
  Played Play(uint64_t seed) {
    std::filesystem::remove_all(dir_);
    DriverOptions options;
    options.dataDir = dir_.string();
    HeadlessPlatform platform;
    std::ostringstream out, err;
    Played run;
    {
      ScriptRunner runner(options, seed, platform, MakeGameHooks(), out, err);
      std::string error;
      auto script = Script::Parse(kGame, error);
      EXPECT_TRUE(script) << error;
      if (!script) return run;
      EXPECT_EQ(runner.Run(*script), 0) << err.str();
      engine::GameObject* shaken = runner.world().CreateGameObject("Shaken");
      engine::Tweens::DOShakePosition(shaken->transform(), 0.5f, 0.3f, 8);
      for (int frame = 0; frame < 30; ++frame) {
        runner.RunFrames(1);
        run.shake.push_back(shaken->transform().localPosition.x);
        run.shake.push_back(shaken->transform().localPosition.y);
      }
    }
    Vantile::Util::WorkerCount::WaitUntilIdle();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
      if (!line.empty() && line.front() == '{') run.dumps.push_back(nlohmann::json::parse(line));
    return run;
  }
  static std::vector<nlohmann::json> Boards(const Played& run) {
    std::vector<nlohmann::json> boards;
    for (const auto& dump : run.dumps) boards.push_back(dump.at("board"));
    return boards;
  }

  std::filesystem::path dir_ = std::filesystem::path(::testing::TempDir()) / ("seeded_" + std::to_string(::getpid()));
};

TEST_F(SeededRuns, TheSameSeedRepeatsARunAfterAnotherAndAnotherSeedDiffers) {
  const Played first = Play(7);
  ASSERT_EQ(first.dumps.size(), 2u);
  ASSERT_EQ(first.shake.size(), 60u);
  const Played other = Play(8);
  const Played again = Play(7);
  EXPECT_EQ(again.dumps, first.dumps) << "a run in a new world after two others";
  EXPECT_EQ(again.shake, first.shake);
  EXPECT_NE(Boards(other), Boards(first)) << "the seed reaches the pieces dealt";
  EXPECT_NE(other.shake, first.shake) << "the seed reaches the shake";
}

}  // namespace
