// The bot soak: on a few seeds per board, `bot 3000` plays until nothing fits in any orientation
// (or all 3000 moves), and nothing logs an error. The game's own end check must agree with the
// bot: when the bot stops early, the game has spent its three revives, shows the revive offer,
// and no tray piece fits anyhow.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "driver/HeadlessPlatform.h"
#include "app/SceneFixture.h"
#include "app/SoakCases.h"
#include "app/StartingBoard.h"
#include "driver/ScriptRunner.h"
#include "engine/Log.h"
#include "app/PlayedTutorials.h"

using namespace driver;

namespace {

constexpr int kMoves = 3000;

using testutil::SoakCase;

class BotSoakTest : public ::testing::TestWithParam<SoakCase> {
 protected:
  void SetUp() override { engine::Log::SetEchoToStderr(false); }
  void TearDown() override { engine::Log::SetEchoToStderr(true); }
};

TEST_P(BotSoakTest, PlaysUntilNothingFitsInAnyOrientation) {
  const SoakCase c = GetParam();
  const auto dir = std::filesystem::path(::testing::TempDir()) /
                   ("soak_" + std::string(c.mode) + std::to_string(c.seed) + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  DriverOptions options;
  options.dataDir = dir.string();
  HeadlessPlatform platform;
  std::ostringstream out, err;
  std::string error;
  auto script = Script::Parse(testutil::kPlayedTutorials + "launch\nsettle\ntap " + std::string(c.mode) + "\nsettle\nbot " +
                                  std::to_string(kMoves) + "\n",
                              error);
  ASSERT_TRUE(script) << error;
  nlohmann::ordered_json state;
  {
    ScriptRunner runner(options, static_cast<uint64_t>(c.seed), platform, MakeGameHooks(), out, err);
    ASSERT_EQ(runner.Run(*script), 0) << err.str();
    state = runner.state().Build();
  }
  std::filesystem::remove_all(dir);

  EXPECT_EQ(state["errors"], nlohmann::ordered_json::array()) << state["errors"].dump();
  int drops = 0;
  for (const auto& e : state["events"]) drops += e == "drop_block" || e == "drop_hex";
  if (drops == kMoves) return;
  // The bot stops at the offer after the three stored revives were spent, each at a game end.
  EXPECT_EQ(state["panels"]["noMoreMoves"], true) << "the bot stopped after " << drops << " moves while the game goes on";
  int ends = 0;
  for (const auto& e : state["events"]) ends += e == "no_more_moves_block" || e == "no_more_moves_hex";
  EXPECT_EQ(ends, 4) << "three silent revives, then the offer";
  EXPECT_EQ(state["revives"], 0);
  for (const auto& piece : state["tray"])
    if (!piece.is_null()) {
      EXPECT_EQ(piece["fit"], -1) << "a piece still fits: " << piece.dump();
    }
}

// The seeds that reach code the others do not: of seeds 1 to 6, measured line by line with gcov,
// blocks 6 and 3 together reach every line that any of the six reaches on the square board, and hex
// 3, 4 and 5 every line on the hex board. The others only took time.
std::vector<SoakCase> Cases() {
  return {{"blocks", 3}, {"blocks", 6}, {"hex", 3}, {"hex", 4}, {"hex", 5}};
}

INSTANTIATE_TEST_SUITE_P(SeedsThatAddCoverage, BotSoakTest, ::testing::ValuesIn(Cases()), testutil::SoakCaseName);

}  // namespace

namespace {

// A long session on one board: the bot plays on through the silent revives, and at every offer
// the player alternately pays for a revive by waiting out the countdown that stands in for the
// advertisement, or refuses it and plays again from the score panel. Nothing logs an error.
class LongSessionSoak : public testutil::SceneFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(LongSessionSoak, PlaysThousandsOfMovesThroughRevivesOffersAndPlayAgain) {
  // Level-ups wipe the board, so the square board needs a longer session to meet two offers.
  const bool hex = std::string(GetParam()) == "hex";
  const int kSessionMoves = hex ? 2000 : 4000;
  // A level-up wipes the board, so the bot outlives its three stored revives for thousands of
  // moves: the session starts with none left, so its first end offers.
  const std::string setUp =
      std::string("prefs set ") + (std::string(GetParam()) == "hex" ? "HexRevivesKey" : "BlocksRevivesKey") + " int 0\n";
  ASSERT_EQ(Run(setUp + std::string("launch\nsettle\ntap ") + GetParam() + "\nsettle\n"), 0) << err_.str();
  int offers = 0, paid = 0, refused = 0;
  auto drops = [this] {
    const auto state = runner_->state().Build();  // kept: the loop reads into it
    int n = 0;
    for (const auto& e : state["events"]) n += e == "drop_block" || e == "drop_hex";
    return n;
  };
  for (int round = 0; round < 200 && drops() < kSessionMoves; ++round) {
    const int status = Run("bot " + std::to_string(kSessionMoves - drops()) + "\n");
    ASSERT_EQ(status, 0) << err_.str();
    const auto state = runner_->state().Build();
    ASSERT_EQ(state["errors"], nlohmann::ordered_json::array()) << state["errors"].dump();
    if (drops() >= kSessionMoves) break;
    ASSERT_EQ(state["panels"]["noMoreMoves"], true) << "the bot stopped with no offer on screen";
    if (offers++ % 2 == 1) {
      ASSERT_EQ(Run("tap revive-no\nsettle\n"), 0) << err_.str();
      // Every second refusal or so the rating prompt comes first; "later" leads on to the score.
      if (runner_->state().Build()["panels"]["rateUs"] == true) {
        ASSERT_EQ(Run("tap rate-later\nsettle\n"), 0) << err_.str();
      }
      ASSERT_EQ(Run("expect panels.score == true\ntap play-again\nsettle\n"
                    "expect playingGame == true\nexpect revives == 3\nexpect inputLocked == false\n"),
                0)
          << err_.str();
      // The old game's blocks are gone: the board holds the replayed level's starting board.
      testutil::ExpectStartingBoard(runner_->state().Build());
      ++refused;
    } else {
      ASSERT_EQ(Run("tap revive-yes\nsettle\nexpect dialogs.0.kind == \"timer\"\nwait 8.5\nsettle\n"
                    "expect dialogs == []\nexpect revives == 3\nexpect playingGame == true\n"),
                0)
          << err_.str();
      ++paid;
    }
  }
  EXPECT_GE(drops(), kSessionMoves);
  if (hex) {
    // Every level-up empties the hex board, and each level beyond the first few takes the bot
    // only some dozens of moves: it never runs out of moves there, it climbs the levels instead.
    EXPECT_GE(runner_->state().Build()["level"].get<int>(), 10) << "the hex session climbs the levels";
  } else {
    EXPECT_GE(offers, 2) << "the session met the offer more than once";
    EXPECT_GE(refused, 1) << "and on the square board both answers";
  }
  EXPECT_EQ(runner_->state().Build()["errors"], nlohmann::ordered_json::array());
  std::cout << GetParam() << ": " << drops() << " moves, " << offers << " offers (" << refused << " refused, " << paid
            << " paid)\n";
}

INSTANTIATE_TEST_SUITE_P(Boards, LongSessionSoak, ::testing::Values("blocks", "hex"));

}  // namespace
