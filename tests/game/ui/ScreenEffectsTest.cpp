// The small screen effects: the blinking group, the spinner and the self-removing burst, on the
// fixed 1/60 s frame clock.
#include <gtest/gtest.h>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/PrefsFixture.h"
#include "game/ui/ParticleScripts.h"
#include "game/ui/RotateTransform.h"
#include "game/ui/UIFlash.h"

namespace {

using ScreenEffects = testutil::PrefsFixture;

// flashRate 0.25 s: 15 frames from transparent to opaque, 15 back; one blink is 0.5 s.
TEST_F(ScreenEffects, AFlashBlinksOnceEveryTwoRatesAndEndsTransparentWhenSwitchedOff) {
  auto* go = world.CreateGameObject("highlight");
  auto* flash = go->AddComponent<Vantile::UIFlash>();
  auto* group = go->AddComponent<engine::CanvasGroup>();
  flash->group = group;
  flash->flashRate = 0.25f;
  constexpr float kStep = 1.0f / 15;  // the steps add up in floats: allow a frame either way
  loop.RunFrames(15);
  EXPECT_NEAR(group->alpha, 1, 1.5f * kStep);  // opaque after one rate
  loop.RunFrames(8);
  EXPECT_NEAR(group->alpha, 1 - 7 * kStep, 1.5f * kStep);  // on its way back
  loop.RunFrames(7);
  EXPECT_NEAR(group->alpha, 0, 1.5f * kStep);  // a whole blink in 2 x rate
  loop.RunFrames(5);
  EXPECT_GT(group->alpha, 0.2f);
  go->SetActive(false);  // mid-blink
  EXPECT_EQ(group->alpha, 0);
  loop.RunFrames(10);
  EXPECT_EQ(group->alpha, 0);
  go->SetActive(true);
  loop.RunFrames(1);
  EXPECT_LE(group->alpha, 2 * kStep + 1e-4f);  // starts again from transparent
}

TEST_F(ScreenEffects, ARotatorTurnsBySpeedTimesTheFrameTime) {
  auto* go = world.CreateGameObject("spinner");
  go->AddComponent<Vantile::RotateTransform>()->_speed = -120;
  loop.RunFrames(30);
  EXPECT_NEAR(go->transform().localEulerAngles.z, -60, 1e-2);
  EXPECT_EQ(go->transform().localEulerAngles.x, 0);
}

TEST_F(ScreenEffects, ABurstRemovesItselfAfterItsTimeOnlyOnceItIsActive) {
  auto* waiting = world.CreateGameObject("waiting");
  waiting->SetActive(false);
  waiting->AddComponent<Vantile::ParticleScripts>();
  auto* go = world.CreateGameObject("burst");
  go->AddComponent<Vantile::ParticleScripts>()->particleDestroyTime = 0.5f;
  loop.RunFrames(29);
  EXPECT_NE(world.Find("burst"), nullptr);
  loop.RunFrames(3);
  EXPECT_EQ(world.Find("burst"), nullptr);
  waiting->SetActive(true);  // its half second starts now
  loop.RunFrames(20);
  EXPECT_NE(world.Find("waiting"), nullptr);
  loop.RunFrames(15);
  EXPECT_EQ(world.Find("waiting"), nullptr);
}

}  // namespace
