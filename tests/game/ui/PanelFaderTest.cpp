/*
 * Runs fades on a CanvasGroup through the frame loop and checks the curve, the callback, stopping
 * early and empty references.
 */
#include "game/ui/PanelFader.h"

#include "engine/CanvasGroup.h"
#include "game/PrefsFixture.h"

using Vantile::UI::PanelFader;

namespace {

struct PanelFaderTest : testutil::PrefsFixture {};

TEST_F(PanelFaderTest, FadeIsOutQuadraticOverItsDurationThenCallsBack) {
  auto* group = world.CreateGameObject("panel")->AddComponent<engine::CanvasGroup>();
  group->alpha = 0;
  int done = 0;
  PanelFader::FadeTo(group, 1.0f, 0.2f, [&] { ++done; });
  // At 1/60 s a frame, 6 frames are 0.1 s of 0.2 s, and 1 - (1 - 0.5)^2 = 0.75.
  loop.RunFrames(6);  // half way in time: out-quadratic is at 3/4
  EXPECT_NEAR(group->alpha, 0.75f, 0.02f);
  EXPECT_EQ(done, 0);
  loop.RunFrames(6);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  EXPECT_EQ(done, 1);
}

TEST_F(PanelFaderTest, KillStopsTheFadeWithoutItsCallbackAndMissingGroupsStillFinish) {
  auto* group = world.CreateGameObject("panel")->AddComponent<engine::CanvasGroup>();
  int done = 0;
  PanelFader::FadeTo(group, 0.0f, 0.2f, [&] { ++done; });
  loop.RunFrames(3);
  PanelFader::KillTweens(group);
  const float at = group->alpha;
  // 20 frames exceed the 12 of a full fade, so a fade still alive would have finished and called
  // back.
  loop.RunFrames(20);
  EXPECT_FLOAT_EQ(group->alpha, at);
  EXPECT_EQ(done, 0);
  PanelFader::SetActive(group, false);
  EXPECT_FALSE(PanelFader::IsActive(group));
  // With no group to fade, the callback runs inside the call itself, before any frame.
  PanelFader::FadeTo(engine::Ref<engine::CanvasGroup>(), 1.0f, 0.2f, [&] { ++done; });
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(PanelFader::IsActive(engine::Ref<engine::CanvasGroup>()));
}

}  // namespace
