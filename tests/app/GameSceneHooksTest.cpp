#include "driver/GameSceneHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <latch>
#include <sstream>
#include <thread>

#include "driver/HeadlessPlatform.h"
#include "driver/ScriptRunner.h"
#include "engine/Log.h"
#include "game/board/Banner.h"
#include "game/persistence/WorkerCount.h"
#include "app/PlayedTutorials.h"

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

  // Runs a blocks game from a fresh data folder: launch, the blocks button, then `body`.
  int PlayBlocks(const std::string& body) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    err_.str("");
    ScriptRunner runner(options_, 1, platform_, MakeGameHooks(), out_, err_);
    std::string error;
    auto script = Script::Parse(testutil::kPlayedTutorials + "launch\nsettle\ntap blocks\nsettle\n" + body, error);
    EXPECT_TRUE(script) << error;
    return script ? runner.Run(*script) : -1;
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
    // Another thread holds the worker back until it has started: without the wait the frame
    // would begin before the worker ends.
    std::latch started(1), release(1);
    std::thread releaser([&] {
      started.wait();
      release.count_down();
    });
    const bool launched = Vantile::Util::WorkerCount::Launch([&] {
      started.count_down();
      release.wait();
      done = true;
    });
    if (!launched) started.count_down();
    runner.RunFrames(1);
    releaser.join();
    ASSERT_TRUE(launched);
    EXPECT_TRUE(done.load()) << "windowed " << c.windowed << ", fast " << c.fast;
    Vantile::Util::WorkerCount::WaitUntilIdle();
  }
}

TEST_F(GameSceneHooksTest, TheBannerShowsNoMessageWhenTheCurrentOneHasNone) {
  ScriptRunner runner(options_, 1, platform_, MakeGameHooks(), out_, err_);
  std::string error;
  auto script = Script::Parse(testutil::kPlayedTutorials + "launch\nsettle\ntap blocks\nsettle\n", error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(runner.Run(*script), 0) << err_.str();
  auto* banner = Vantile::Banner::Live();  // closed after the level's banner, so not found by a search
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

// A blocks board whose free cells are (x + 2y) % 5 == 0, where no two touch and every row and
// column has two, plus the `extra` cells (their other free neighbours filled): pieces fit only on
// the extra cells, and no drop there completes a line.
std::string SparseBoard(const std::vector<std::pair<int, int>>& extra) {
  auto isExtra = [&](int x, int y) { return std::find(extra.begin(), extra.end(), std::make_pair(x, y)) != extra.end(); };
  auto touchesExtra = [&](int x, int y) {
    return isExtra(x - 1, y) || isExtra(x + 1, y) || isExtra(x, y - 1) || isExtra(x, y + 1);
  };
  std::string script;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool free = isExtra(x, y) || ((x + 2 * y) % 5 == 0 && !touchesExtra(x, y));
      if (!free) script += "debug board " + std::to_string(x) + " " + std::to_string(y) + " 1 0\n";
    }
  return script;
}

TEST_F(GameSceneHooksTest, SettleWaitsForTheMoveCheckItsTurnAndTheGameEnd) {
  // The single piece lands on (0, 0); the move check that follows finds the two-cell lines fit
  // only upright: with the pair it turns the piece in the last slot, without it the game ends.
  struct Case {
    std::vector<std::pair<int, int>> extra;
    const char* checks;
  };
  const Case cases[] = {
      {{{4, 3}, {4, 4}},
       "expect rotationMode == true\nexpect tray.2.fit == 0\nexpect tray.2.cells == [[0, 0], [0, 1]]\n"
       "expect noMovesBanner == false\n"},
      // The game's end: a stored revive is spent at once, and settle waits for the revive to end.
      {{}, "expect events contains \"no_more_moves_block\"\nexpect revives == 2\nexpect tray.0.name == \"Single\"\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlayBlocks("debug clear\n" + SparseBoard(c.extra) +
                         "debug tray 0 Single\ndebug tray 1 Line2\ndebug tray 2 Line2\nsettle\n"
                         "drag 0 0 0\nsettle\nexpect board.cells.0.2 == 1\n" + c.checks + "expect errors == []\n"),
              0)
        << c.checks << err_.str();
}

TEST_F(GameSceneHooksTest, TheBotTurnsAPieceThatOnlyFitsTurned) {
  // No move check has run since the set-up, so no automatic turn comes: the bot turns the piece
  // itself with the rotate button (switching rotation mode on first when it is off), plays it,
  // and stops when the game is over (no revive is left, so the offer shows).
  struct Case {
    const char* shape;
    std::vector<std::pair<int, int>> extra;  // the one place the piece fits, turned
    const char* before;
  };
  const Case cases[] = {
      {"Line2", {{4, 3}, {4, 4}}, ""},                       // one quarter turn, mode off
      {"CornerSmall", {{4, 4}, {4, 5}, {5, 4}}, "tap rotation-toggle\nsettle\n"},  // three turns, mode on
  };
  for (const Case& c : cases) {
    std::string checks;
    for (auto [x, y] : c.extra) checks += "expect board.cells." + std::to_string(y * 10 + x) + ".2 == 1\n";
    const std::string shape = c.shape;
    EXPECT_EQ(PlayBlocks("debug clear\n" + SparseBoard(c.extra) + "prefs set BlocksRevivesKey int 0\ndebug tray 0 " + shape + "\ndebug tray 1 " + shape +
                         "\ndebug tray 2 " + shape + "\nsettle\n" + c.before + "expect tray.0.fit == 1\nbot 5\n" +
                         checks + "expect rotationMode == true\nexpect panels.noMoreMoves == true\nexpect errors == []\n"),
              0)
        << shape << ": " << err_.str();
  }
}

}  // namespace
