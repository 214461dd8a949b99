// The dialogs in the real scene: their buttons answer taps as a finger gives them, above the
// panels, and the countdown that stands in for a missing ad closes by its button. The bottom
// banner's strip is kept free of the tray and its rotate buttons.
#include <gtest/gtest.h>

#include <string>

#include "app/SceneFixture.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/scene/BannerAreaSetup.h"
#include "game/scene/ControlRegistry.h"
#include "game/services/GoogleAdsManager.h"
#include "engine/PlayerPrefs.h"
#include "game/base/GameData.h"
#include "game/services/LocalizedTextFacade.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GameUtils.h"
#include "game/ui/ModalDialog.h"

namespace {

// Counts the answers of the dialogs it opens. The callbacks capture the fixture and add to yes or
// no, so a test can tell a dialog that was answered from one that merely closed.
class DialogScene : public testutil::SceneFixture {
 protected:
  int yes = 0, no = 0;
  // An ASSERT inside a helper leaves only the helper. If the launch fails, no dialog is asked for,
  // but the calling test still goes on and fails at its own checks.
  void AskAtStartOfGame() {
    ASSERT_EQ(Run("launch\nsettle\ntap blocks\nsettle\n"), 0) << err_.str();
    Ask();
  }
  void Ask() {
    Vantile::UI::DialogManager::Instance()->ShowConfirmationDialog("Restart?", [this] { ++yes; }, [this] { ++no; });
  }
  // The comparisons are strict, so rectangles that only share an edge do not overlap: one ending
  // at y 10 and one beginning at 10 are apart.
  bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
  }
};

TEST_F(DialogScene, YesNoAndATapBesideTheCardAnswerTheTopmostDialog) {
  AskAtStartOfGame();
  // The frames between the steps let a dialog come up before it is tapped, and go away before the
  // next one is asked for.
  runner_->RunFrames(20);
  ASSERT_TRUE(Tap("yes"));
  runner_->RunFrames(20);
  EXPECT_EQ(yes, 1);
  Ask();
  runner_->RunFrames(20);
  ASSERT_TRUE(Tap("no"));
  runner_->RunFrames(20);
  EXPECT_EQ(no, 1);
  Ask();
  runner_->RunFrames(20);
  ASSERT_TRUE(Tap("dialog-background"));
  runner_->RunFrames(20);
  // The tap beside the card closes the dialog without calling either callback, so the sum stays at
  // the 1 + 1 of the first two rounds.
  EXPECT_EQ(yes + no, 2);
  EXPECT_FALSE(Tap("yes")) << "nothing is left to answer";
}

TEST_F(DialogScene, ADialogCoversThePausePanel) {
  ASSERT_EQ(Run("launch\nsettle\ntap blocks\nsettle\ntap pause\nsettle\n"), 0) << err_.str();
  Ask();
  runner_->RunFrames(20);
  // Tap reports failure when something lies above the control. The same tap succeeds once the
  // dialog is gone, which shows that the button was only covered.
  EXPECT_FALSE(Tap("continue")) << "the dialog covers the panel";
  ASSERT_TRUE(Tap("no"));
  runner_->RunFrames(20);
  EXPECT_TRUE(Tap("continue"));
  EXPECT_EQ(no, 1);
}

TEST_F(DialogScene, TheCountdownForAMissingAdClosesByItsButtonWithoutTheReward) {
  ASSERT_EQ(Run("launch\nsettle\ntap blocks\nsettle\n"), 0) << err_.str();
  int completed = 0, notCompleted = 0;
  Vantile::GoogleAdsManager::Instance()->ShowRewardedVideoAd([&] { ++completed; }, [&] { ++notCompleted; },
                                                             Vantile::RewardedAdMode::InterstitialRewardAdWithBackup);
  runner_->RunFrames(120);
  ASSERT_TRUE(Tap("timer-close"));
  // Runs well past the closing, so that a reward still arriving late, or a second call of the
  // other callback, would show in the counts.
  runner_->RunFrames(600);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(notCompleted, 1);
  EXPECT_FALSE(Tap("timer-close"));
}

// The locked colour mode offers an unlock; "yes" costs one ad, which without network is the
// countdown, and waiting it out unlocks and switches the mode.
TEST_F(DialogScene, ColourModeUnlockAsksThenWaitsOutTheCountdownAndSwitchesTheMode) {
  ASSERT_EQ(Run("launch\nsettle\ntap blocks\nsettle\n"), 0) << err_.str();
  // Kept from before the toggle, so that the last check asks for the opposite mode whichever one
  // the scene started in.
  const bool light = Vantile::GameData::LightColorMode();
  Vantile::GameUtils::ToggleColorMode();
  runner_->RunFrames(20);
  // Gathers the messages of all the dialogs on screen, so the comparison also fails if a second
  // one is shown.
  std::vector<std::string> shown;
  for (auto* d : Vantile::UI::DialogManager::Instance()->Dialogs())
    if (d->IsShown()) shown.push_back(d->MessageText());
  EXPECT_EQ(shown, std::vector<std::string>{Vantile::Localization::LocalizedTextFacade::DialogUnlockNewFeature()});
  ASSERT_TRUE(Tap("yes"));
  runner_->RunFrames(60);
  EXPECT_FALSE(Tap("dialog-background")) << "the countdown has no tap beside it";
  // Another 480 frames after the first 60 let the countdown run out by itself, with no further
  // tap.
  runner_->RunFrames(8 * 60);
  EXPECT_EQ(engine::PlayerPrefs::GetString(Vantile::GameUtils::ColorModeUnlockKey, ""), "true");
  EXPECT_EQ(Vantile::GameData::LightColorMode(), !light);
}

// The layout keeps the banner's strip free of the tray and of the rotate buttons.
TEST_F(DialogScene, TheBannerStripIsFreeOfTheTrayAndTheRotateButtons) {
  ASSERT_EQ(Run("launch\nsettle\ntap blocks\nsettle\ntap rotation-toggle\nsettle\n"), 0) << err_.str();
  const engine::Rect banner = Vantile::Scene::BannerAreaSetup::BannerArea(runner_->world());
  // Makes sure that there is a real strip to keep free, as the overlap checks below would prove
  // little against an empty area.
  EXPECT_GT(banner.height, 100.0f);
  for (int slot = 0; slot < 3; ++slot)
    for (engine::RectTransform* rt : Vantile::Scene::ControlRegistry::Controls("rotate " + std::to_string(slot)))
      if (rt->gameObject().activeInHierarchy()) {
        // Buttons and banner are both given in screen coordinates, so they can be compared
        // directly.
        EXPECT_FALSE(Overlaps(rt->screenRect(), banner)) << "rotate " << slot << " y " << rt->screenRect().yMin() << ".." << rt->screenRect().yMax() << " banner " << banner.yMin() << ".." << banner.yMax();
      }
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  for (const auto& zone : ShapeManagerScript::Instance()->grabZoneRenderers) {
    ASSERT_TRUE(zone);
    const engine::Bounds b = zone->bounds();
    // The tray slots are world objects, so two opposite corners of their bounds are projected to
    // the screen before they are compared with the banner. This takes the lower corner to stay the
    // lower one on screen, as it does under a camera that is not turned.
    const engine::Vec3 low = camera->WorldToScreenPoint(b.min());
    const engine::Vec3 high = camera->WorldToScreenPoint(b.max());
    EXPECT_FALSE(Overlaps(engine::Rect::MinMax(low.x, low.y, high.x, high.y), banner)) << "tray slot y " << low.y << ".." << high.y;
  }
}

}  // namespace
