/*
 * Checks how points turn into levels and what the panel shows of it. A score change adds its
 * points to the progress of the level, and once that reaches the level's interval the next level
 * starts to load, which takes frames. Tests that start a load must let it finish before they check
 * the state it leaves. Levels can also be set directly from a stored number or worked out from a
 * total score.
 */
#include "game/pieces/LevelManager.h"

#include <gtest/gtest.h>

#include <limits>


#include "game/PrefsFixture.h"
#include "game/persistence/LevelStateProps.h"
#include "game/pieces/LevelsConfigService.h"
#include "game/ui/GamePlayPanelScript.h"

using Vantile::GamePlayPanelScript;
using Vantile::LevelManager;

namespace {

// A square table of 100, 200 and 300 points; levels past it need 500.
struct LevelManagerTest : testutil::PrefsFixture {
  LevelManager* levels = nullptr;
  GamePlayPanelScript* panel = nullptr;

  void SetUp() override {
    PrefsFixture::SetUp();
    world.BeginBatch();
    panel = world.CreateGameObject("GamePlay")->AddComponent<GamePlayPanelScript>();
    levels = world.CreateGameObject("Levels")->AddComponent<LevelManager>();
    world.EndBatch();
    auto table = Vantile::LevelsConfigService::ParseLevelsConfig(
        R"({"BlocksLevels": [{"UUID": "", "Points": 100, "Messages": ["one"]},
                             {"UUID": "", "Points": 200, "Messages": ["two", "again"]},
                             {"UUID": "", "Points": 300, "Messages": ["three"]}]})");
    ASSERT_TRUE(table.has_value());
    levels->SetLevelsConfig(*table);
  }
  // Runs frames until the level load in progress has cleared the board.
  void FinishLoad() {
    loop.RunUntil([this] { return !levels->LoadingNewLevel(); }, 120);
    loop.RunFrames(60);
  }
};

TEST_F(LevelManagerTest, TheNextLevelIsReachedByThePointsOfTheLevelAndTheSurplusIsDropped) {
  levels->ResetState();
  FinishLoad();
  ASSERT_EQ(levels->CurrentLevel(), 1);
  // The level number counts table rows from 0, so level 1 needs the 200 points of the second row,
  // level 2 needs 300, and level 3 is already past the table and needs 500.
  EXPECT_EQ(LevelManager::_levelScoreInterval(), 200);

  // The first argument is the total score, the second the points just won. 190 of 200 is 0.95,
  // shown as 0.9 because the bar rounds down to whole tenths.
  levels->HandleScoreChanged(190, 190);
  EXPECT_EQ(levels->CurrentLevel(), 1);
  EXPECT_FALSE(levels->LastMoveNextLevelWasAchieved()) << "a score change short of the level clears the flag";
  EXPECT_FLOAT_EQ(panel->ShownProgress(), 0.9f);

  // 190 + 26 = 216 passes the 200 needed. The level number changes at once, while the load still
  // runs.
  levels->HandleScoreChanged(216, 26);
  EXPECT_TRUE(levels->LastMoveNextLevelWasAchieved());
  EXPECT_TRUE(levels->LoadingNewLevel());
  EXPECT_EQ(levels->CurrentLevel(), 2);
  EXPECT_EQ(panel->ShownLevel(), 2);
  // The line clear that paid the points ends while the level loads: nothing more happens.
  levels->HandleLineClearAnimationFinished();
  EXPECT_TRUE(levels->LastMoveNextLevelWasAchieved());
  FinishLoad();
  EXPECT_EQ(levels->CurrentLevel(), 2);
  EXPECT_EQ(levels->CurrentLevelScoreProgress(), 0) << "the 16 points past the level are not carried over";
  EXPECT_EQ(LevelManager::_levelScoreInterval(), 300);
  EXPECT_FLOAT_EQ(panel->ShownProgress(), 0.0f);
  EXPECT_TRUE(levels->LastMoveNextLevelWasAchieved()) << "until the next score change";
  // The same call left the flag alone during the load. Now that the load is over, it clears it.
  levels->HandleLineClearAnimationFinished();
  EXPECT_FALSE(levels->LastMoveNextLevelWasAchieved());
}

// A tenth of 200 points is 20, so 37 shows one tenth and 199 shows nine. Negative progress shows
// an empty bar, and setting 200 fills the bar without moving on to the next level.
TEST_F(LevelManagerTest, TheProgressBarMovesInWholeTenthsOfTheLevelsPoints) {
  const std::pair<int, float> cases[] = {{0, 0.0f}, {-40, 0.0f}, {19, 0.0f}, {20, 0.1f}, {37, 0.1f}, {199, 0.9f}, {200, 1.0f}};
  for (auto [progress, fraction] : cases) {
    levels->SetLevelConfigurationAndProgress(progress, 1);
    EXPECT_EQ(LevelManager::_levelScoreInterval(), 200);
    EXPECT_FLOAT_EQ(panel->ShownProgress(), fraction) << progress;
  }
}

TEST_F(LevelManagerTest, ARestoredGameTakesItsLevelFromTheStoredNumberOrTheTotalScore) {
  levels->SetLevelConfigurationAndProgress(40, 2);
  EXPECT_EQ(levels->CurrentLevel(), 2);
  EXPECT_EQ(levels->CurrentLevelScoreProgress(), 40);
  EXPECT_EQ(LevelManager::_levelScoreInterval(), 300);
  EXPECT_EQ(panel->ShownLevel(), 2);

  // The rows are taken off the total in turn: 350 - 100 - 200 leaves 50, which is progress in
  // level 2.
  levels->SetLevelConfigurationByUserTotalScore(350);
  EXPECT_EQ(levels->CurrentLevel(), 2);
  EXPECT_EQ(levels->CurrentLevelScoreProgress(), 50);
  // The level does not go below 1, so the first row is taken off even when the total is smaller:
  // 60 - 100 = -40. The progress keeps that negative value while the bar shows 0.
  levels->SetLevelConfigurationByUserTotalScore(60);
  EXPECT_EQ(levels->CurrentLevel(), 1);
  EXPECT_EQ(levels->CurrentLevelScoreProgress(), -40);
  EXPECT_FLOAT_EQ(panel->ShownProgress(), 0.0f);
  levels->SetLevelConfigurationByUserTotalScore(1700);  // past the table: the last row
  EXPECT_EQ(levels->CurrentLevel(), 3);
  EXPECT_EQ(LevelManager::_levelScoreInterval(), 500);
}

// Progress restored at the largest int would wrap to a negative one at the next points.
TEST_F(LevelManagerTest, ProgressBeyondAnyGameIsHeldAndNeverOverflows) {
  // Setting the largest int is cut to kMaxScore, which leaves room to add points.
  levels->SetLevelConfigurationAndProgress(std::numeric_limits<int>::max(), 2);
  EXPECT_EQ(levels->CurrentLevelScoreProgress(), Vantile::LevelStateProps::kMaxScore);
  // The next points reach the next level instead of wrapping the progress below zero.
  levels->HandleScoreChanged(0, 10);
  EXPECT_EQ(levels->CurrentLevel(), 3);
}

// The level is rounded down to a multiple of five but not below 1: 9 gives 5, 14 gives 10, and 4
// gives 1. It is checked again after the load, which must not move it.
TEST_F(LevelManagerTest, ReplayGoesBackToTheLastFifthLevel) {
  const std::pair<int, int> cases[] = {{1, 1}, {4, 1}, {5, 5}, {9, 5}, {10, 10}, {14, 10}};
  for (auto [from, to] : cases) {
    levels->SetLevelConfigurationAndProgress(30, from);
    levels->ResetStateToMod5LevelFromCurrent();
    EXPECT_EQ(levels->CurrentLevel(), to) << from;
    EXPECT_EQ(levels->CurrentLevelScoreProgress(), 0);
    FinishLoad();
    EXPECT_EQ(levels->CurrentLevel(), to) << from;
  }
}

// The calls depend on each other: the third for level 2 wraps round to the first message, while
// level 3 begins at its own start with the same list. An empty list gives an empty text.
TEST_F(LevelManagerTest, EachShowingOfALevelTakesItsNextMessage) {
  const std::vector<std::string> messages{"two", "again"};
  EXPECT_EQ(LevelManager::GetLevelMessage(2, messages), "two");
  EXPECT_EQ(LevelManager::GetLevelMessage(2, messages), "again");
  EXPECT_EQ(LevelManager::GetLevelMessage(2, messages), "two");
  EXPECT_EQ(LevelManager::GetLevelMessage(3, messages), "two") << "each level keeps its own turn";
  EXPECT_EQ(LevelManager::GetLevelMessage(4, {}), "");
}

}  // namespace
