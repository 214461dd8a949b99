// Every level file of both board kinds in the real scene: the level loads onto the board the file
// gives, and the bot plays on it, from its first move, for twenty moves without an error.
#include <gtest/gtest.h>

#include <string>

#include "SceneFixture.h"
#include "StartingBoard.h"
#include "game/pieces/LevelManager.h"

namespace {

class LevelBoardsScene : public testutil::SceneFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  int Drops() {
    const auto state = runner_->state().Build();  // kept: the loop reads into it
    int n = 0;
    for (const auto& e : state["events"]) n += e == "drop_block" || e == "drop_hex";
    return n;
  }
};

TEST_P(LevelBoardsScene, EachLevelFileLoadsItsBoardAndThePlayGoesOn) {
  constexpr int kMoves = 20;
  ASSERT_EQ(Run(std::string("launch\nsettle\ntap ") + GetParam() + "\nsettle\n"), 0) << err_.str();
  Vantile::LevelManager* levels = Vantile::LevelManager::Instance();
  ASSERT_NE(levels, nullptr);
  const bool hex = std::string(GetParam()) == "hex";
  int files = 0;
  for (const auto& row : levels->Levels().GetLevelsConfiguration(hex)) {
    if (row.UUID.empty()) continue;
    ++files;
    // The level after the one before it, as a level-up loads it.
    if (row.Level == 1) {
      levels->ResetState();
    } else {
      levels->SetLevelConfigurationAndProgress(0, row.Level - 1);
      levels->LoadNextLevel();
    }
    ASSERT_EQ(Run("settle\n"), 0) << err_.str();
    const auto state = runner_->state().Build();
    ASSERT_EQ(state["level"], row.Level) << row.UUID;
    ASSERT_EQ(state["inputLocked"], false) << row.UUID;
    testutil::ExpectStartingBoard(state);
    const int before = Drops();
    ASSERT_EQ(Run("bot " + std::to_string(kMoves) + "\nexpect errors == []\n"), 0) << row.UUID << ": " << err_.str();
    EXPECT_EQ(Drops() - before, kMoves) << row.UUID << ": the bot ran out of moves";
    ASSERT_EQ(runner_->state().Build()["panels"]["noMoreMoves"], false) << row.UUID;
  }
  EXPECT_GE(files, 10);
}

INSTANTIATE_TEST_SUITE_P(Boards, LevelBoardsScene, ::testing::Values("blocks", "hex"));

}  // namespace
