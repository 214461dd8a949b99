// The end of a game in the real scene: the end-of-game banner's text and timing, and the level a
// replay starts from.
#include <gtest/gtest.h>

#include <string>

#include "app/SceneFixture.h"
#include "game/base/GameData.h"
#include "game/input/NoMovesBanner.h"
#include "game/scene/SceneSetup.h"
#include "game/services/LocaleVariablesFacade.h"
#include "game/ui/ScorePanel.h"

namespace {

// Steps a real blocks game frame by frame to time the end-of-game banner, then checks two static
// helpers that need no scene. SetUp leaves a game running and keeps the live banner in banner_.
// The scene tests pass Show a callback that counts its own calls, and FramesUntil runs frames
// until that count moves, so time is measured in frames, not on a clock. They then run 60 more
// frames to catch a late or repeated call.
class GameEndScene : public testutil::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    ASSERT_EQ(Run("launch\nsettle\ntap blocks\nsettle\n"), 0) << err_.str();
    banner_ = Vantile::NoMovesBanner::Instance();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests use banner_ without
    // checking it.
    ASSERT_NE(banner_, nullptr);
  }
  // Frames until `done` turns true, at most `limit`; -1 when it never does.
  template <class Done>
  int FramesUntil(Done done, int limit) {
    for (int f = 1; f <= limit; ++f) {
      // The frame runs before the check, so the smallest result is 1.
      runner_->RunFrames(1);
      if (done()) return f;
    }
    return -1;
  }
  Vantile::NoMovesBanner* banner_ = nullptr;
};

TEST_F(GameEndScene, TheBannerSaysTheRevivesLeftAndHandsBackOnceItHasFaded) {
  for (int revives : {2, 0}) {
    // Stored before Show, because the banner's text carries this count.
    Vantile::GameData::SetCurrentGameModeReviveCount(revives);
    int calls = 0;
    banner_->Show([&calls] { ++calls; });
    EXPECT_EQ(Vantile::Scene::SceneSetup::NoMovesBannerText(), std::to_string(revives) + " revives remaining");
    // 2.5 s in, 0.1 s out: 156 frames of 1/60 s.
    const int frames = FramesUntil([&] { return calls > 0; }, 400);
    EXPECT_GE(frames, 155) << revives;
    EXPECT_LE(frames, 158) << revives;
    runner_->RunFrames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(banner_->Showing());
  }
}

TEST_F(GameEndScene, ShowingTheBannerAgainStartsOverAndOnlyTheNewestCallbackRuns) {
  int first = 0, second = 0;
  banner_->Show([&first] { ++first; });
  // 100 frames are about 1.7 s, inside the 2.6 s run, so the first callback is still pending.
  runner_->RunFrames(100);
  banner_->Show([&second] { ++second; });
  EXPECT_FALSE(Vantile::Scene::SceneSetup::NoMovesBannerShowing()) << "the fade starts again from nothing";
  const int frames = FramesUntil([&] { return second > 0; }, 400);
  // Counted from the second Show; had the first run's clock gone on, about 56 frames would do.
  EXPECT_GE(frames, 155);
  runner_->RunFrames(60);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

// 7 rounds down to 5, while 4 and 0 round down to 0 and are raised to 1.
TEST(RetryLevel, IsTheCurrentLevelRoundedDownToAMultipleOfFiveAndAtLeastOne) {
  const std::pair<int, int> cases[] = {{1, 1}, {4, 1}, {5, 5}, {7, 5}, {9, 5}, {10, 10}, {12, 10}, {0, 1}};
  for (auto [current, retry] : cases) EXPECT_EQ(Vantile::UI::ScorePanel::RetryLevel(current), retry) << current;
}

TEST(LocaleVariables, TextsEmbedTheCurrentAndRetryLevel) {
  Vantile::Localization::LocaleVariablesFacade::UpdateCurrentLevel(12);
  Vantile::Localization::LocaleVariablesFacade::UpdateRetryLevel(10);
  EXPECT_EQ(Vantile::Localization::LocaleVariablesFacade::Format("Level {current-level}, again from {retry-level}"),
            "Level 12, again from 10");
  // Repeated and adjacent placeholders are each replaced, and an unknown one stays as written.
  EXPECT_EQ(Vantile::Localization::LocaleVariablesFacade::Format("{retry-level}{retry-level} {other}"), "1010 {other}");
}

}  // namespace
