// The gameplay screen's bar in the real scene: the back key opens the pause panel only while a
// game is played, the revive counter shows the stored count, and the level label and its bar
// hide and show together.
#include <gtest/gtest.h>

#include <string>

#include "app/SceneFixture.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "game/base/GameData.h"
#include "game/board/ProgressBar.h"
#include "game/ui/GamePlayPanelScript.h"
#include "game/ui/PausePanel.h"

namespace {

using Vantile::GamePlayPanelScript;

class GameplayScreenScene : public testutil::SceneFixture {};

TEST_F(GameplayScreenScene, TheBackKeyPausesOnlyARunningGame) {
  // A new process starts with no game played; an earlier test in this one may have left one.
  Vantile::GameData::PlayingGame = false;
  ASSERT_EQ(Run("launch\nsettle\nkey back\nsettle\nexpect panels.pause == false\nexpect screen == \"main\"\n"
                "tap blocks\nsettle\nkey back\nsettle\nexpect panels.pause == true\n"
                "key back\nsettle\nexpect panels.pause == true\ntap continue\nsettle\nexpect panels.pause == false\n"),
            0) << err_.str();
}

TEST_F(GameplayScreenScene, TheReviveCounterShowsZeroWhenNoneAreLeft) {
  ASSERT_EQ(Run("prefs set BlocksRevivesKey int 0\nlaunch\nsettle\ntap blocks\nsettle\n"), 0) << out_.str();
  EXPECT_EQ(GamePlayPanelScript::Instance()->_currentRevives->text, "0");
}

TEST_F(GameplayScreenScene, StoringTheReviveCountRefreshesTheCounter) {
  ASSERT_EQ(Run("prefs set BlocksRevivesKey int 2\nlaunch\nsettle\ntap blocks\nsettle\n"), 0) << out_.str();
  const engine::Text& counter = *GamePlayPanelScript::Instance()->_currentRevives;
  EXPECT_EQ(counter.text, "2");
  Vantile::GameData::SetCurrentGameModeReviveCount(1);
  EXPECT_EQ(counter.text, "1");
  Vantile::GameData::ResetCurrentGameModeReviveCount();
  EXPECT_EQ(counter.text, "3");
}

TEST_F(GameplayScreenScene, TheLevelLabelAndItsBarHideAndShowTogether) {
  ASSERT_EQ(Run("launch\nsettle\ntap hex\nsettle\n"), 0) << out_.str();
  GamePlayPanelScript* hud = GamePlayPanelScript::Instance();
  auto shown = [hud] {
    return std::make_pair(hud->_currentLevel->gameObject().activeInHierarchy(),
                          hud->_levelProgress->gameObject().activeInHierarchy());
  };
  EXPECT_EQ(shown(), std::make_pair(true, true));
  hud->DisableLevelProgress();
  EXPECT_EQ(shown(), std::make_pair(false, false));
  hud->EnableLevelProgress();
  EXPECT_EQ(shown(), std::make_pair(true, true));
}

TEST_F(GameplayScreenScene, TheSkinsButtonOpensTheSkinPanelOverTheGame) {
  ASSERT_EQ(Run("launch\nsettle\ntap hex\nsettle\ntap skins\nsettle\nexpect panels.skins == true\n"
                "expect panels.pause == false\ntap skins-close\nsettle\nexpect panels.skins == false\n"), 0)
      << out_.str();
}

}  // namespace
