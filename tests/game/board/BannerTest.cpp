/*
 * Drives a banner through showing, fading, waiting and closing in a headless world, and checks its
 * alpha, its texts and when its callback runs. Each test calls Show, steps the loop by frames and
 * then reads the state. Times are given in seconds but checked as frames, at about 60 to the
 * second.
 */
#include "game/board/Banner.h"

#include "engine/CanvasGroup.h"
#include "engine/Text.h"
#include "game/PrefsFixture.h"

using Vantile::Banner;

namespace {

struct BannerTest : testutil::PrefsFixture {
  Banner* banner = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::Text* title = nullptr;
  engine::Text* message = nullptr;

  void SetUp() override {
    PrefsFixture::SetUp();
    // The controller sits on an object of its own, so hiding the panel does not switch off the
    // component that runs the fades.
    banner = world.CreateGameObject("bannerController")->AddComponent<Banner>();
    auto* panel = world.CreateGameObject("banner");
    group = panel->AddComponent<engine::CanvasGroup>();
    title = world.CreateGameObject("title", &panel->transform())->AddComponent<engine::Text>();
    message = world.CreateGameObject("message", &panel->transform())->AddComponent<engine::Text>();
    banner->_banner = group;
    banner->_title = title;
    banner->_message = message;
    // The panel starts hidden, so Show itself has to activate it.
    panel->SetActive(false);
  }
  // Returns the number of frames run; the cap ends the wait if the banner never closes.
  int FramesUntilClosed() {
    return loop.RunUntil([&] { return !banner->IsActive(); }, 10000);
  }
};

TEST_F(BannerTest, TimedShowFadesInStaysFadesOutThenRunsTheCallbackOnce) {
  int calls = 0;
  banner->Show("Level 2", "Clear lines", [&] { ++calls; }, 1.0f);
  EXPECT_TRUE(banner->IsActive());
  EXPECT_TRUE(group->gameObject().activeSelf());
  EXPECT_EQ(Banner::Live(), banner);
  EXPECT_EQ(banner->Title(), "Level 2");
  EXPECT_EQ(banner->Message(), "Clear lines");
  EXPECT_FLOAT_EQ(group->alpha, 0);
  // The fade-in of 0.25 seconds takes about 15 frames, so 16 leave one to spare.
  loop.RunFrames(16);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  const int frames = FramesUntilClosed();
  EXPECT_NEAR(16 + frames, 90, 2);  // 0.25 + 1 + 0.25 seconds
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(group->gameObject().activeSelf());
  loop.RunFrames(60);
  EXPECT_EQ(calls, 1);
}

TEST_F(BannerTest, UntimedShowStaysAndACarriageReturnHidesTheMessageLine) {
  banner->Show("Piece does not \nfit anywhere", "\r");
  EXPECT_FALSE(message->gameObject().activeSelf());
  EXPECT_EQ(banner->Message(), "");
  loop.RunFrames(600);
  EXPECT_TRUE(banner->IsActive());
  EXPECT_FLOAT_EQ(group->alpha, 1);
  banner->Show("Title", "Now with a line");
  EXPECT_TRUE(message->gameObject().activeSelf());
  EXPECT_EQ(banner->Message(), "Now with a line");
}

TEST_F(BannerTest, HideDuringTheFadeInFadesOutFromWhereItIsAndRunsTheCallback) {
  int calls = 0;
  banner->Show("T", "M", [&] { ++calls; }, 5.0f);
  loop.RunFrames(8);
  const float reached = group->alpha;
  EXPECT_GT(reached, 0.2f);
  EXPECT_LT(reached, 1.0f);
  banner->HideBanner();
  loop.RunFrames(2);
  EXPECT_LT(group->alpha, reached);
  const int frames = FramesUntilClosed();
  // The fade-out takes its full 15 frames or so even though it starts from a partly faded banner.
  EXPECT_NEAR(frames + 2, 15, 2);
  EXPECT_EQ(calls, 1);
}

TEST_F(BannerTest, ImmediateHideAndReplacingShows) {
  int first = 0, second = 0;
  banner->Show("A", "", [&] { ++first; }, 2.0f);
  banner->Show("B", "");  // takes no callback: the first one stays stored
  // Show without a callback keeps the stored one, so this immediate hide runs the callback given
  // with A.
  banner->Hide();
  EXPECT_FALSE(banner->IsActive());
  EXPECT_EQ(first, 1);
  banner->Show("C", "", [&] { ++first; }, 2.0f);
  banner->Show("D", "", [&] { ++second; }, 0.5f);  // replaces the stored callback
  FramesUntilClosed();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(BannerTest, CallbackThatShowsAgainKeepsTheBannerUp) {
  banner->Show("First", "", [&] { banner->Show("Second", ""); }, 0.2f);
  // If the callback's Show leaves no closed frame in between, this wait runs to its cap, which
  // also gives a late close time to appear.
  FramesUntilClosed();
  loop.RunFrames(40);
  EXPECT_TRUE(banner->IsActive());
  EXPECT_TRUE(group->gameObject().activeSelf());
  EXPECT_EQ(banner->Title(), "Second");
}

TEST_F(BannerTest, BlockSkipDurationHoldsSkippableFalse) {
  banner->Show("Level 3", "", nullptr, 3.0f, 1.0f);
  EXPECT_FALSE(banner->Skippable);
  // The block lasts 1 second, about 60 frames: it still holds after 58 and has ended after 62.
  loop.RunFrames(58);
  EXPECT_FALSE(banner->Skippable);
  loop.RunFrames(4);
  EXPECT_TRUE(banner->Skippable);
}

}  // namespace
