// The end-of-game notice made from its config: the line it shows and whether it is on screen, as
// the driver reads them back.
#include <gtest/gtest.h>

#include <string>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "game/PrefsFixture.h"
#include "game/base/GameData.h"
#include "game/input/NoMovesBanner.h"

using Vantile::NoMovesBanner;

namespace {

struct NoMovesBannerConfigTest : testutil::PrefsFixture {
  NoMovesBanner* banner = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::Text* text = nullptr;

  // A banner whose line is `message` ("{0}" for the revives left).
  void Make(const std::string& message) {
    engine::GameObject* root = world.CreateGameObject("NoMovesBanner");
    root->AddComponent<engine::RectTransform>();
    group = root->AddComponent<engine::CanvasGroup>();
    // Starting at alpha 0 lets the visibility test see the banner hidden before its first Show.
    group->alpha = 0;
    text = world.CreateGameObject("Text", &root->transform())->AddComponent<engine::Text>();
    banner = root->AddComponent<NoMovesBanner>();
    banner->Configure({.banner = group, .bannerText = text, .bannerMessage = message});
  }
};

TEST_F(NoMovesBannerConfigTest, ShowsTheConfiguredLineWithTheRevivesLeftInEveryPlaceholder) {
  struct Case {
    int revives;
    std::string message, shown;
  };
  // The rows cover one placeholder, two placeholders with a count of 0, and a line with none,
  // which must come through unchanged.
  const Case cases[] = {{2, "{0} revives remaining", "2 revives remaining"},
                        {0, "Revives: {0} of {0}", "Revives: 0 of 0"},
                        {1, "No revives word", "No revives word"}};
  Make("");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Vantile::GameData::SetCurrentGameModeReviveCount(c.revives);
    // The same banner is configured again for each row, so a line left over from the row before
    // would fail the checks below.
    banner->Configure({.banner = group, .bannerText = text, .bannerMessage = c.message});
    banner->Show({});
    EXPECT_EQ(banner->ShownText(), c.shown);
    EXPECT_EQ(text->text, c.shown);
  }
}

TEST_F(NoMovesBannerConfigTest, IsVisibleWhileFadedInAndNotBeforeOrAfter) {
  Make("{0} revives remaining");
  EXPECT_FALSE(banner->Visible()) << "made at alpha 0";
  bool done = false;
  banner->Show([&] { done = true; });
  loop.RunFrames(60);  // a second into the fade-in
  EXPECT_TRUE(banner->Visible());
  // Counts both fades at 60 frames per second, on top of the 60 frames already run, with 10 more
  // as slack.
  loop.RunFrames(static_cast<int>((NoMovesBanner::FadeInSeconds + NoMovesBanner::FadeOutSeconds) * 60) + 10);
  EXPECT_TRUE(done);
  EXPECT_FALSE(banner->Visible()) << "faded out";
  group->gameObject().SetActive(false);
  // Alpha goes back to 1 so that only the inactive object can make Visible return false here.
  group->alpha = 1;
  EXPECT_FALSE(banner->Visible()) << "an inactive banner is not on screen";
}

TEST_F(NoMovesBannerConfigTest, WithoutAConfigTheBannerShowsNothingAndHandsBackAtOnce) {
  engine::GameObject* root = world.CreateGameObject("Bare");
  auto* bare = root->AddComponent<NoMovesBanner>();
  bool done = false;
  // No Configure call came first, so there is no group, text or message to use. No frame runs
  // before the check either, so the callback has to be called inside Show itself.
  bare->Show([&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_FALSE(bare->Visible());
  EXPECT_EQ(bare->ShownText(), "");
}

}  // namespace
