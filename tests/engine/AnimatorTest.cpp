/*
 * Drives an Animator through a headless loop that advances 1/60 s per frame and checks when its
 * clip is sampled and when it ends. The fixture registers one half-second clip whose two callbacks
 * write to shared logs: the progress value for a sample, the frame number for an end. A test fires
 * the trigger, runs a counted number of frames and reads those logs, so the frame counts are the
 * actual timing assertions.
 */
#include "engine/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"
#include "platform/headless/HeadlessLoop.h"

using namespace engine;

namespace {

struct AnimatorFixture : ::testing::Test {
  World world;
  // Must stay below world: members are initialised in declaration order, and both loop and anim
  // need a constructed world.
  platform::HeadlessLoop loop{world};
  Animator* anim = world.CreateGameObject("overlay")->AddComponent<Animator>();
  std::vector<float> applied;
  std::vector<int64_t> ended;  // frames in which a clip ended
  void SetUp() override {
    anim->AddClip("Clear", 0.5f, [this](Animator&, float t) { applied.push_back(t); },
                  [this] { ended.push_back(world.time().frameCount); });
  }
};

}  // namespace

TEST_F(AnimatorFixture, TriggerRunsItsClipToTheEndOnTheFrameClock) {
  loop.RunFrames(1);
  anim->SetTrigger("Clear");
  // The trigger samples the clip at 0 at once, before another frame has run.
  ASSERT_EQ(applied, (std::vector<float>{0}));
  EXPECT_TRUE(anim->isPlaying());
  loop.RunFrames(29);
  EXPECT_TRUE(ended.empty());
  EXPECT_NEAR(anim->normalizedTime(), 29.0f / 30.0f, 1e-4f);
  loop.RunFrames(1);  // 30 frames of 1/60 s: half a second
  // One frame ran before the trigger, so the clip's 30 frames end in frame 31.
  EXPECT_EQ(ended, (std::vector<int64_t>{31}));
  EXPECT_FALSE(anim->isPlaying());
  // One sample from the trigger itself plus one for each of the 30 frames.
  ASSERT_EQ(applied.size(), 31u);
  EXPECT_FLOAT_EQ(applied.back(), 1);
  for (size_t i = 1; i < applied.size(); ++i) EXPECT_GT(applied[i], applied[i - 1]);
  loop.RunFrames(10);
  EXPECT_EQ(ended.size(), 1u);
  EXPECT_EQ(applied.size(), 31u);
}

TEST_F(AnimatorFixture, TimeScaleSlowsTheClipUnlessUnscaled) {
  world.time().timeScale = 0.5f;
  anim->SetTrigger("Clear");
  // At half speed a frame adds 1/120 s, so the 0.5 s clip needs 60 frames instead of 30.
  loop.RunFrames(59);
  EXPECT_TRUE(ended.empty());
  loop.RunFrames(1);
  EXPECT_EQ(ended.size(), 1u);
  anim->useUnscaledTime = true;
  anim->SetTrigger("Clear");
  // timeScale is still 0.5 here; finishing in 30 frames shows that it is ignored.
  loop.RunFrames(30);
  EXPECT_EQ(ended.size(), 2u);
}

TEST_F(AnimatorFixture, DisablingDropsTheClipUnlessItKeepsItsState) {
  anim->SetTrigger("Clear");
  loop.RunFrames(10);
  // Off and on again with no frame in between is enough to drop the clip.
  anim->gameObject().SetActive(false);
  anim->gameObject().SetActive(true);
  EXPECT_FALSE(anim->isPlaying());
  loop.RunFrames(40);
  EXPECT_TRUE(ended.empty());

  anim->keepStateOnDisable = true;
  anim->SetTrigger("Clear");
  loop.RunFrames(10);
  anim->gameObject().SetActive(false);
  loop.RunFrames(100);  // switched off: no time passes for it
  anim->gameObject().SetActive(true);
  EXPECT_NEAR(anim->normalizedTime(), 10.0f / 30.0f, 1e-4f);
  loop.RunFrames(20);
  EXPECT_EQ(ended.size(), 1u);

  // Triggers sent while switched off are dropped; unknown names only warn.
  anim->gameObject().SetActive(false);
  anim->SetTrigger("Clear");
  anim->gameObject().SetActive(true);
  EXPECT_FALSE(anim->isPlaying());
  anim->SetTrigger("Nope");
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimatorFixture, RetriggeringRestartsWithoutEndingTheFirstRun) {
  anim->SetTrigger("Clear");
  loop.RunFrames(20);
  anim->SetTrigger("Clear");
  // 20 + 29 = 49 frames after the first trigger, well past the 30 it needed, so an empty log
  // proves that the first run was replaced.
  loop.RunFrames(29);
  EXPECT_TRUE(ended.empty());
  loop.RunFrames(1);
  EXPECT_EQ(ended.size(), 1u);
}
