// Levels in the real scene: the level manager listens to the score and the board, a level load
// empties the board, pays its blocks and lays out the new level's, and the banner shows the
// level's own texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "StartingBoard.h"
#include "game/pieces/LevelManager.h"
#include "game/pieces/LevelsConfigService.h"
#include "game/pieces/ScoreManagerScript.h"

namespace {

class LevelScene : public testutil::SceneFixture {
 protected:
  nlohmann::ordered_json State() { return runner_->state().Build(); }
  // The banner texts of level `level` in the shipped table of the board kind.
  static std::vector<std::string> Messages(int level, bool hex) {
    auto table = Vantile::LevelsConfigService().GetLevelsConfig();
    EXPECT_TRUE(table.has_value());
    return table ? table->GetLevelConfigOrCreateDefault(level - 1, hex).Messages : std::vector<std::string>{};
  }
};

TEST_F(LevelScene, ALevelLoadPaysTwiceTheBlocksItClearsLessTheNewLevelsBlocks) {
  // 10 normal blocks (1 point each) and 2 ice blocks (3 each); level 2 brings 5 starting blocks.
  std::string board = "debug clear\n";
  for (int x = 0; x < 10; ++x) board += "debug board " + std::to_string(x) + " 4 1 0\n";
  board += "debug board 2 7 3 2\ndebug board 6 8 3 2\n";
  ASSERT_EQ(Run("launch\nsettle\ntap blocks\nsettle\n" + board), 0) << err_.str();
  ASSERT_EQ(State()["score"], 0);
  const std::optional<Vantile::Level> level2 = testutil::StartingBoardFile(2);
  ASSERT_TRUE(level2.has_value());
  ASSERT_EQ(level2->ShapesCount, 5);
  Vantile::LevelManager::Instance()->LoadNextLevel();
  ASSERT_EQ(Run("wait 0.6\nexpect banner.title == \"Level 2\"\nexpect level == 2\nsettle\n"), 0) << err_.str();
  const auto state = State();
  EXPECT_EQ(state["score"], 2 * (10 + 6 - 5));
  testutil::ExpectStartingBoard(state);
  EXPECT_EQ(state["levelProgress"], 0);
}

TEST_F(LevelScene, ScoreOnTheHexBoardReachesItsNextLevelWithItsOwnMessages) {
  ASSERT_EQ(Run("launch\nsettle\ntap hex\nsettle\nexpect level == 1\n"), 0) << err_.str();
  const std::vector<std::string> messages = Messages(2, true);
  ASSERT_GE(messages.size(), 2u);
  const int needed = Vantile::LevelManager::_levelScoreInterval();
  ScoreManagerScript* score = ScoreManagerScript::Instance();
  score->SetScore(needed - 1);
  EXPECT_EQ(State()["level"], 1);
  EXPECT_FALSE(Vantile::LevelManager::Instance()->LastMoveNextLevelWasAchieved());
  score->SetScore(needed + 5);
  EXPECT_TRUE(Vantile::LevelManager::Instance()->LastMoveNextLevelWasAchieved());
  ASSERT_EQ(Run("wait 0.6\n"), 0) << err_.str();
  const auto state = State();
  ASSERT_TRUE(state["banner"].is_object()) << state["banner"].dump();
  EXPECT_EQ(state["banner"]["title"], "Level 2");
  EXPECT_EQ(state["banner"]["message"], messages[0]);
  EXPECT_EQ(state["level"], 2);
  ASSERT_EQ(Run("settle\nexpect levelProgress == 0\nexpect level == 2\n"), 0) << err_.str();
}

// Play again after a game that ended at level 7 starts again at level 5, as the score panel says.
TEST_F(LevelScene, PlayAgainStartsAtTheLastFifthLevelReached) {
  std::string board;
  for (int y = 0; y < 10; ++y)
    for (int x = y % 2; x < 10; x += 2) board += "debug board " + std::to_string(x) + " " + std::to_string(y) + " 1 0\n";
  ASSERT_EQ(Run("prefs set BlocksRevivesKey int 0\nlaunch\nsettle\ntap blocks\nsettle\n"), 0) << err_.str();
  Vantile::LevelManager::Instance()->SetLevelConfigurationAndProgress(120, 7);
  ASSERT_EQ(Run(board + "debug tray 0 Single\ndebug tray 1 Line2\ndebug tray 2 Line2\ndrag 0 1 0\nsettle\n"
                "expect panels.noMoreMoves == true\nexpect level == 7\ntap revive-no\nsettle\n"
                "expect panels.score == true\ntap play-again\nsettle\n"
                "expect level == 5\nexpect levelProgress == 0\nexpect board.cells.0 == [0, 0, 0, -1, -1]\n"),
            0)
      << err_.str();
}

}  // namespace
