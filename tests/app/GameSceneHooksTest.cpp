#include "driver/GameSceneHooks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "driver/HeadlessPlatform.h"
#include "driver/ScriptRunner.h"
#include "engine/Log.h"
#include "game/board/Banner.h"
#include "game/persistence/WorkerCount.h"

using namespace driver;

namespace {

class GameSceneHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    dir_ = std::filesystem::path(::testing::TempDir()) / ("hooks_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    options_.dataDir = dir_.string();
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    engine::Log::SetEchoToStderr(true);
  }

  std::filesystem::path dir_;
  DriverOptions options_;
  HeadlessPlatform platform_;
  std::ostringstream out_, err_;
};

TEST_F(GameSceneHooksTest, AFrameWaitsForTheSavedGameWorkers) {
  // vantile-sim, and the window playing a script one fixed frame at a time.
  struct Case {
    bool windowed, fast;
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    options_.windowed = c.windowed;
    options_.fast = c.fast;
    ScriptRunner runner(options_, 1, platform_, MakeGameHooks(), out_, err_);
    std::string error;
    auto script = Script::Parse("launch\n", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(runner.Run(*script), 0) << err_.str();
    runner.RunFrames(1);  // the start-up check's own worker
    std::atomic<bool> done{false};
    // The worker is slow on purpose: without the wait the frame would begin long before it ends.
    ASSERT_TRUE(Vantile::Util::WorkerCount::Launch([&done] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      done = true;
    }));
    runner.RunFrames(1);
    EXPECT_TRUE(done.load()) << "windowed " << c.windowed << ", fast " << c.fast;
    Vantile::Util::WorkerCount::WaitUntilIdle();
  }
}

TEST_F(GameSceneHooksTest, TheBannerShowsNoMessageWhenTheCurrentOneHasNone) {
  ScriptRunner runner(options_, 1, platform_, MakeGameHooks(), out_, err_);
  std::string error;
  auto script = Script::Parse("launch\nsettle\ntap blocks\nsettle\n", error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(runner.Run(*script), 0) << err_.str();
  auto* banner = Vantile::Banner::Instance();
  ASSERT_NE(banner, nullptr);
  banner->Show("Piece must be \nrotated to fit", "Click the flashing rotate button");
  runner.RunFrames(2);
  EXPECT_EQ(runner.state().Build()["banner"]["message"], "Click the flashing rotate button");
  banner->Show("Piece does not \nfit anywhere", "");
  runner.RunFrames(2);
  const auto shown = runner.state().Build()["banner"];
  EXPECT_EQ(shown["title"], "Piece does not \nfit anywhere");
  EXPECT_EQ(shown["message"], "") << "not the previous banner's message";
}

}  // namespace
