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

// A blocks board where no two free cells touch except, with `pair`, (4, 3) and (4, 4) one above
// the other; every row and column keeps two free cells, so no drop below completes a line.
std::string SparseBoard(bool pair) {
  std::string script;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool free = (x + 2 * y) % 5 == 0 || (pair && x == 4 && y == 4);
      if (!free) script += "debug board " + std::to_string(x) + " " + std::to_string(y) + " 1 0\n";
    }
  return script;
}

TEST_F(GameSceneHooksTest, SettleWaitsForTheMoveCheckItsTurnAndTheGameEnd) {
  // The single piece lands on (0, 0); the move check that follows finds the two-cell lines fit
  // only upright: with the pair it turns the piece in the last slot, without it the game ends.
  struct Case {
    bool pair;
    const char* checks;
  };
  const Case cases[] = {
      {true,
       "expect rotationMode == true\nexpect tray.2.fit == 0\nexpect tray.2.cells == [[0, 0], [0, 1]]\n"
       "expect noMovesBanner == false\n"},
      {false, "expect noMovesBanner == true\nexpect events contains \"no_more_moves_block\"\n"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    ScriptRunner runner(options_, 1, platform_, MakeGameHooks(), out_, err_);
    std::string error;
    auto script = Script::Parse("launch\nsettle\ntap blocks\nsettle\ndebug clear\n" + SparseBoard(c.pair) +
                                    "debug tray 0 Single\ndebug tray 1 Line2\ndebug tray 2 Line2\nsettle\n"
                                    "drag 0 0 0\nsettle\nexpect board.cells.0.2 == 1\n" + c.checks +
                                    "expect errors == []\n",
                                error);
    ASSERT_TRUE(script) << error;
    err_.str("");
    EXPECT_EQ(runner.Run(*script), 0) << "pair " << c.pair << ": " << err_.str();
  }
}

}  // namespace
