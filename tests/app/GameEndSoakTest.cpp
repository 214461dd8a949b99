// The game-end soak: the bot plays a long session per board and seed, through level changes,
// silent revives, paid revives and play again, and every time it finds that nothing fits in any
// orientation the game must be at its end (the revive offer or the score panel) rather than
// waiting on a board nobody can play. Nothing may log an error.
//
// VANTILE_SOAK_MOVES sets the moves per session (default kDefaultMoves, the per-commit run); the
// CTest `soak.game_end_long` runs the same sessions with 20,000 moves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "app/SceneFixture.h"
#include "app/SoakCases.h"

namespace {

constexpr int kDefaultMoves = 1500;

int SessionMoves() {
  const char* text = std::getenv("VANTILE_SOAK_MOVES");
  const int moves = text != nullptr ? std::atoi(text) : 0;
  return moves > 0 ? moves : kDefaultMoves;
}

class GameEndSoak : public testutil::SceneFixture, public ::testing::WithParamInterface<testutil::SoakCase> {
 protected:
  unsigned Seed() const override { return static_cast<unsigned>(GetParam().seed); }

  static int Drops(const nlohmann::ordered_json& state) {
    int n = 0;
    for (const auto& e : state["events"]) n += e == "drop_block" || e == "drop_hex";
    return n;
  }
  // Where the game stands when the bot found nothing to play, for the failure message.
  static std::string Where(const nlohmann::ordered_json& state, int drops) {
    return "after " + std::to_string(drops) + " moves at level " + state["level"].dump() + ", score " +
           state["score"].dump() + ": tray " + state["tray"].dump() + ", panels " + state["panels"].dump() +
           ", inputLocked " + state["inputLocked"].dump();
  }
};

TEST_P(GameEndSoak, EveryStuckBoardEndsTheGame) {
  const std::string mode = GetParam().mode;
  const int target = SessionMoves();
  ASSERT_EQ(Run("launch\nsettle\ntap " + mode + "\nsettle\n"), 0) << err_.str();
  int drops = 0, offers = 0, playAgains = 0;
  // Each round plays at least one move or ends a game, so the rounds are bounded by the moves.
  for (int round = 0; round <= 2 * target && drops < target; ++round) {
    ASSERT_EQ(Run("bot " + std::to_string(target - drops) + "\n"), 0) << err_.str();
    const auto state = runner_->state().Build();
    ASSERT_EQ(state["errors"], nlohmann::ordered_json::array()) << state["errors"].dump();
    drops = Drops(state);
    if (drops >= target) break;
    // The bot stops early only when nothing fits in any orientation: that is the game's end.
    ASSERT_TRUE(state["panels"]["noMoreMoves"] == true || state["panels"]["score"] == true)
        << "no piece fits and the game neither goes on nor ends, " << Where(state, drops);
    if (state["panels"]["noMoreMoves"] == true && offers++ % 2 == 0) {
      // The stand-in for the advertisement is a countdown dialog; waiting it out pays the revive.
      ASSERT_EQ(Run("tap revive-yes\nsettle\nwait 8.5\nsettle\nexpect playingGame == true\n"), 0) << err_.str();
      continue;
    }
    if (state["panels"]["noMoreMoves"] == true) {
      ASSERT_EQ(Run("tap revive-no\nsettle\n"), 0) << err_.str();
    }
    if (runner_->state().Build()["panels"]["rateUs"] == true) {
      ASSERT_EQ(Run("tap rate-later\nsettle\n"), 0) << err_.str();
    }
    ASSERT_EQ(Run("expect panels.score == true\ntap play-again\nsettle\nexpect playingGame == true\n"
                  "expect score == 0\n"),
              0)
        << err_.str();
    ++playAgains;
  }
  EXPECT_GE(drops, target);
  std::cout << mode << " seed " << GetParam().seed << ": " << drops << " moves, " << offers << " offers, "
            << playAgains << " games played again, level " << runner_->state().Build()["level"].dump() << "\n";
}

INSTANTIATE_TEST_SUITE_P(ThreeSeedsPerBoard, GameEndSoak, ::testing::ValuesIn(testutil::SoakCases(3)),
                         testutil::SoakCaseName);

}  // namespace
