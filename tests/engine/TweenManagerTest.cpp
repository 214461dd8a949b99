/*
 * Checks how the manager finds, counts, completes and kills tweens by target, and what becomes of
 * them when the target or the whole World is destroyed. Tweens register with the manager of the
 * World their target belongs to, and the loop advances them at 60 frames a second. A sequence
 * counts as one entry, but can be found through the targets of its parts. The tests run some
 * frames, act on a target, then compare counts, values and the number of callbacks that ran.
 */
#include "engine/TweenManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Sequence.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "platform/headless/HeadlessLoop.h"

using namespace engine;

namespace {

// A component owning a tweened value; it poisons the value when destroyed, so a setter call on a
// dead target shows (and, freed, trips the address sanitizer).
class Dial : public Component {
 public:
  float value = 0;
  bool* destroyedFlag = nullptr;
  // The flag lies outside the component, so a test can still read it once the component is gone.
  ~Dial() override {
    value = -1000;
    if (destroyedFlag != nullptr) *destroyedFlag = true;
  }
};

struct ManagerFixture : ::testing::Test {
  World world;
  platform::HeadlessLoop loop{world};
  TweenManager& manager = world.GetSystem<TweenManager>();
  GameObject* a = world.CreateGameObject("a");
  GameObject* b = world.CreateGameObject("b");

  // The dial is both the target and what the getter and setter point to, so no setter may run once
  // the dial is destroyed.
  Tween DialTo(Dial* d, float end, float duration) {
    return Tweens::To(d, [d] { return d->value; }, [d](float v) { d->value = v; }, end, duration)
        .SetEase(Ease::Linear);
  }
};

}  // namespace

TEST_F(ManagerFixture, IsTheWorldsSystem) {
  EXPECT_EQ(&manager, world.FindSystem<TweenManager>());
  EXPECT_EQ(TweenManager::For(a), &manager);
}

TEST_F(ManagerFixture, KillAllOnATargetWithoutCompletingLeavesValues) {
  int completes = 0;
  Tweens::DOMove(a->transform(), {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
  Tweens::DOScale(a->transform(), 3, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
  Tweens::DOMove(b->transform(), {10, 0, 0}, 1).SetEase(Ease::Linear);
  loop.RunFrames(30);
  EXPECT_EQ(manager.Count(), 3);
  EXPECT_TRUE(manager.IsTweening(a));
  EXPECT_EQ(manager.Kill(a), 2);
  EXPECT_FALSE(manager.IsTweening(a));
  EXPECT_EQ(manager.Count(), 1);
  loop.RunFrames(30);
  // Killed half way, both values stay there: 10 / 2 = 5 for the position and 1 + (3 - 1) / 2 = 2
  // for the scale. The tween on b ran on to its end.
  EXPECT_NEAR(a->transform().localPosition.x, 5.0f, 1e-3);
  EXPECT_NEAR(a->transform().localScale.y, 2.0f, 1e-3);
  EXPECT_EQ(b->transform().localPosition.x, 10.0f);
  EXPECT_EQ(completes, 0);
}

TEST_F(ManagerFixture, KillWithCompletionAndCompleteJumpToTheEnd) {
  int completes = 0;
  Tweens::DOMove(a->transform(), {10, 0, 0}, 1).OnComplete([&] { ++completes; });
  Tweens::DOScale(a->transform(), 3, 1).SetDelay(4).OnComplete([&] { ++completes; });
  Tweens::DOMove(b->transform(), {4, 0, 0}, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
  loop.RunFrames(10);
  // The scale tween is still in its four-second delay, yet completing it skips the wait and sets
  // the end value.
  EXPECT_EQ(manager.Kill(a, true), 2);
  EXPECT_EQ(a->transform().localPosition, Vec3(10, 0, 0));
  EXPECT_EQ(a->transform().localScale, Vec3(3, 3, 3));
  EXPECT_EQ(completes, 2);
  loop.RunFrames(70);  // 1.33 s: b is on its way back in its second cycle
  EXPECT_EQ(manager.Complete(b), 1);
  // An endless tween has no last cycle, so Complete goes to the end of the current one. The second
  // yoyo cycle runs backwards, which makes that the start value 0 and not 4.
  EXPECT_EQ(b->transform().localPosition, Vec3(0, 0, 0));
  EXPECT_EQ(completes, 3);
  EXPECT_EQ(manager.Count(), 0);
  EXPECT_EQ(manager.Kill(nullptr), 0);
}

TEST_F(ManagerFixture, AGameObjectMatchesTweensOnItsComponentsButNotOnItsChildren) {
  Dial* dial = a->AddComponent<Dial>();
  GameObject* child = world.CreateGameObject("child", &a->transform());
  DialTo(dial, 1, 1);
  Tweens::DOScale(child->transform(), 2, 1);
  Tweens::DOScale(a->transform(), 2, 1);
  EXPECT_TRUE(manager.IsTweening(dial));
  EXPECT_EQ(manager.Kill(dial), 1);  // a component matches only tweens on itself
  DialTo(dial, 1, 1);
  EXPECT_EQ(manager.Kill(a), 2);  // the object's own tween and its component's
  EXPECT_TRUE(manager.IsTweening(child));
}

TEST_F(ManagerFixture, DestroyedTargetIsDroppedWithoutTouchingIt) {
  bool destroyed = false;
  Dial* dial = a->AddComponent<Dial>();
  dial->destroyedFlag = &destroyed;
  int calls = 0;
  // Every callback raises the same counter, so one unexpected call of any kind shows in the final
  // comparison.
  DialTo(dial, 1, 1)
      .OnUpdate([&] { ++calls; })
      .OnComplete([&] { ++calls; })
      .OnKill([&] { ++calls; });
  Tweens::DOMove(a->transform(), {1, 1, 0}, 1).OnKill([&] { ++calls; });
  loop.RunFrames(10);
  int before = calls;
  world.Destroy(a);
  loop.RunFrames(1);  // destroyed at the end of this frame
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(manager.Count(), 0);
  loop.RunFrames(60);
  // Destruction waits for the end of the frame, so the dial's tween still updates once after
  // Destroy; no kill or complete callback follows for either tween.
  EXPECT_EQ(calls, before + 1);  // only the update of the frame in which Destroy was asked
}

TEST_F(ManagerFixture, ComponentDestroyedAloneIsDroppedToo) {
  bool destroyed = false;
  Dial* dial = a->AddComponent<Dial>();
  dial->destroyedFlag = &destroyed;
  // Fails the test if the kill callback runs, since losing the target must not be reported as a
  // kill.
  Tween t = DialTo(dial, 1, 1).OnKill([] { FAIL(); });
  loop.RunFrames(5);
  world.Destroy(dial);
  loop.RunFrames(5);
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(manager.Count(), 0);
}

TEST_F(ManagerFixture, SequencePartOnADestroyedObjectFallsSilentAndTheRestGoesOn) {
  Dial* dial = a->AddComponent<Dial>();
  Dial* other = b->AddComponent<Dial>();
  int called = 0;
  Sequence s = Sequence::Create();
  s.Append(DialTo(dial, 1, 1)).Join(DialTo(other, 1, 1)).AppendCallback([&] { ++called; });
  loop.RunFrames(10);
  world.Destroy(a);
  loop.RunFrames(60);
  // The 70 frames in total exceed the one second of both parts, so the surviving part reaches its
  // end and the callback behind it runs.
  EXPECT_EQ(other->value, 1.0f);
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(ManagerFixture, KillBySequencePartKillsTheWholeSequence) {
  int called = 0;
  Sequence s = Sequence::Create();
  s.Append(Tweens::DOMoveX(a->transform(), 1, 0.5f)).Append(Tweens::DOMoveX(b->transform(), 1, 0.5f));
  s.AppendCallback([&] { ++called; });
  EXPECT_EQ(manager.Count(), 1);
  // Matching the second part completes the whole sequence and counts it once, so the first part's
  // target reaches its end value too.
  EXPECT_EQ(manager.Complete(b), 1);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(a->transform().localPosition.x, 1.0f);
  EXPECT_EQ(b->transform().localPosition.x, 1.0f);
  EXPECT_EQ(manager.Count(), 0);
}

TEST_F(ManagerFixture, KillAllCountsAndKillingFromACallbackIsSafe) {
  Tween x1 = Tweens::DOMoveX(a->transform(), 1, 1);
  int kills = 0;
  // A tween on `a` whose update kills every tween on `a`, itself included, with completion.
  Tweens::DOMoveY(a->transform(), 1, 1).OnUpdate([&] { manager.Kill(a, true); }).OnKill([&] { ++kills; });
  Tweens::DOMoveX(b->transform(), 1, 1).OnKill([&] { ++kills; });
  loop.RunFrames(1);
  // Both tweens on a jump to their ends in the first frame, although the call comes from inside an
  // update. Only one kill is counted, because x1 has no kill callback.
  EXPECT_EQ(a->transform().localPosition, Vec3(1, 1, 0));
  EXPECT_FALSE(x1.IsActive());
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(manager.KillAll(), 1);
  EXPECT_EQ(kills, 2);
  EXPECT_EQ(manager.Count(), 0);
}

TEST_F(ManagerFixture, TweensOfADestroyedWorldEndQuietly) {
  auto other = std::make_unique<World>();
  GameObject* g = other->CreateGameObject("g");
  Tween t = Tweens::DOMoveX(g->transform(), 5, 1).OnKill([] { FAIL(); });
  EXPECT_EQ(TweenManager::For(g), &other->GetSystem<TweenManager>());
  // The handle t outlives the manager that ran its tween, so it has to report inactive, and
  // Complete on it has to do nothing.
  other.reset();
  EXPECT_FALSE(t.IsActive());
  t.Complete();
}
