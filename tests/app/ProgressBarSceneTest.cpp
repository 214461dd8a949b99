// The level progress bar in the real scene: the score fills it through the gameplay panel, half
// way is celebrated with the pop-up, and the next level empties it again.
#include <gtest/gtest.h>

#include <string>

#include "SceneFixture.h"
#include "engine/RectTransform.h"
#include "game/board/ProgressBar.h"
#include "game/pieces/LevelManager.h"
#include "game/pieces/ScoreManagerScript.h"
#include "game/ui/GamePlayPanelScript.h"

namespace {

// Works on the live scene: the static helpers reach the bar through the panel's singleton, so they
// give results only after a launch has built the scene.
class ProgressBarScene : public testutil::SceneFixture {
 protected:
  nlohmann::ordered_json State() { return runner_->state().Build(); }
  // Null while there is no panel. FillWidth dereferences the result unchecked, so the test asserts
  // the bar before it reads a width.
  static Vantile::ProgressBar* Bar() {
    Vantile::GamePlayPanelScript* panel = Vantile::GamePlayPanelScript::Instance();
    return panel != nullptr ? panel->_levelProgress.Get() : nullptr;
  }
  static float FillWidth() { return Bar()->_progressIndicator.Get()->sizeDelta.x; }
};

TEST_F(ProgressBarScene, ScoreFillsTheBarCelebratesHalfWayAndTheNextLevelEmptiesIt) {
  ASSERT_EQ(Run("launch\nsettle\ntap blocks\nsettle\nexpect level == 1\n"), 0) << err_.str();
  Vantile::ProgressBar* bar = Bar();
  ASSERT_NE(bar, nullptr);
  ASSERT_GT(bar->MaxWidth(), 0);
  EXPECT_FLOAT_EQ(FillWidth(), 0);
  const int interval = Vantile::LevelManager::_levelScoreInterval();
  ScoreManagerScript* score = ScoreManagerScript::Instance();

  // Multiplies before dividing because both are whole numbers: an interval of 1000 gives 300,
  // while 3 / 10 on its own would be 0.
  score->SetScore(interval * 3 / 10);
  ASSERT_EQ(Run("wait 0.3\n"), 0) << err_.str();
  EXPECT_FLOAT_EQ(FillWidth(), 0.3f * bar->MaxWidth());
  EXPECT_FALSE(bar->ReachedHalf());

  score->SetScore(interval / 2);
  ASSERT_EQ(Run("wait 0.3\n"), 0) << err_.str();
  EXPECT_FLOAT_EQ(FillWidth(), 0.5f * bar->MaxWidth());
  EXPECT_TRUE(bar->ReachedHalf());
  // The pop-up comes late: not yet there 0.3 s after the half, there at 1.7 s, gone by 3.7 s.
  EXPECT_EQ(State()["popups"].dump().find("Halfway"), std::string::npos);
  ASSERT_EQ(Run("wait 1.4\nexpect popups contains \"Halfway Through\\nLevel!\"\nwait 2\n"), 0) << err_.str();
  EXPECT_EQ(State()["popups"].size(), 0u);

  // Five points past the interval reach level 2, and the settled bar must still be exactly empty.
  score->SetScore(interval + 5);
  ASSERT_EQ(Run("settle\nexpect level == 2\n"), 0) << err_.str();
  EXPECT_FLOAT_EQ(FillWidth(), 0);
  EXPECT_FALSE(bar->ReachedHalf());
}

}  // namespace
