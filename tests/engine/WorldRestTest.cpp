// How long a world can go without a frame (World::SecondsUntilDue): what a resting window relies
// on to sleep without missing anything that moves or is timed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Animator.h"
#include "engine/Input.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "platform/headless/HeadlessLoop.h"

using namespace engine;

namespace {

// The answer SecondsUntilDue gives when nothing is timed or moving, so the wait has no limit of
// its own.
constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr double kFrame = platform::HeadlessLoop::kFrameSeconds;

// Starts one routine for each kind of wait and notes when it resumed; it can also ask for frames
// from Update, which keeps a world awake without a tween or a wait.
class Waiter : public Component {
 public:
  float value = 0;
  // -1 means not resumed yet; the sleeping loop below uses it as its stop condition.
  int resumedFrame = -1;
  double resumedAt = -1;
  bool flag = false;
  int askFrames = 0;  // frames in which Update asks for the next one

  Routine Seconds(float s) {
    co_await WaitSeconds(s);
    Resumed();
  }
  Routine RealSeconds(float s) {
    co_await WaitRealSeconds(s);
    Resumed();
  }
  Routine Frames(int n) {
    co_await WaitFrames(n);
    Resumed();
  }
  Routine Until() {
    // The condition reads the member when it is tested, not when the wait begins.
    co_await WaitUntil([this] { return flag; });
    Resumed();
  }

 protected:
  void Update() override {
    if (askFrames > 0) {
      --askFrames;
      world().RequestNextFrame();
    }
  }

 private:
  void Resumed() {
    resumedFrame = static_cast<int>(world().time().frameCount);
    // Unscaled time, so it can be compared with the real seconds a loop slept.
    resumedAt = world().time().unscaledTime;
  }
};

struct RestFixture : ::testing::Test {
  World world;
  platform::HeadlessLoop loop{world};
  Waiter* waiter = world.CreateGameObject("waiter")->AddComponent<Waiter>();
  // A component still waiting for its Start makes the world due at once, which would hide what the
  // tests measure.
  void SetUp() override { loop.RunFrames(2); }  // past the new component's Start

  Tween Slide(float duration) {
    return Tweens::To(waiter, [this] { return waiter->value; }, [this](float v) { waiter->value = v; }, 1.0f, duration);
  }
};

}  // namespace

TEST_F(RestFixture, AWorldWithNothingRunningCanWaitForInput) {
  EXPECT_EQ(world.SecondsUntilDue(), kNever);
}

TEST_F(RestFixture, EachKindOfRoutineWaitIsDueWhenItCanEnd) {
  enum class Wait { Seconds, RealSeconds, Frames, Condition };
  struct Case {
    const char* name;
    Wait wait;
    float timeScale;
    // Real seconds, so 0.5 s at half speed is expected as 0.5 / 0.5 = 1.0.
    double expected;  // seconds after the frame that began the wait
  };
  const Case cases[] = {
      {"seconds", Wait::Seconds, 1.0f, 0.5},
      {"seconds at half speed", Wait::Seconds, 0.5f, 1.0},
      {"seconds at time scale 0", Wait::Seconds, 0.0f, kNever},
      {"real seconds at time scale 0", Wait::RealSeconds, 0.0f, 0.25},
      {"frames", Wait::Frames, 1.0f, 0},
      {"a condition", Wait::Condition, 1.0f, kNever},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each row, so no wait or time scale is left over from the row before.
    World w;
    platform::HeadlessLoop l{w};
    Waiter* it = w.CreateGameObject("w")->AddComponent<Waiter>();
    l.RunFrames(2);
    w.time().timeScale = c.timeScale;
    switch (c.wait) {
      case Wait::Seconds: it->StartRoutine(it->Seconds(0.5f)); break;
      case Wait::RealSeconds: it->StartRoutine(it->RealSeconds(0.25f)); break;
      // Long enough to be still waiting after the one frame run below, so the answer stays 0.
      case Wait::Frames: it->StartRoutine(it->Frames(30)); break;
      case Wait::Condition: it->StartRoutine(it->Until()); break;
    }
    // Infinity needs the exact comparison: the difference of two infinities is NaN, which
    // EXPECT_NEAR rejects.
    if (c.expected == kNever)
      EXPECT_EQ(w.SecondsUntilDue(), kNever);
    else
      EXPECT_NEAR(w.SecondsUntilDue(), c.expected, 1e-6);
    l.RunFrames(1);
    if (c.expected == kNever || c.expected == 0)
      EXPECT_EQ(w.SecondsUntilDue(), c.expected);
    else
      EXPECT_NEAR(w.SecondsUntilDue(), c.expected - kFrame, 1e-6);  // the wait counts down
  }
}

TEST_F(RestFixture, ALoopThatSleepsUntilTheRoutineIsDueResumesItThen) {
  // Frames as a resting window makes them: each as long as the world says it can wait.
  waiter->StartRoutine(waiter->Seconds(0.75f));
  for (int i = 0; i < 10 && waiter->resumedFrame < 0; ++i) {
    const double due = world.SecondsUntilDue();
    // Stops the test before an endless wait could be handed to Step as a frame length.
    ASSERT_LT(due, kNever);
    // A frame is at least the normal length, even when the world is due at once; here the first
    // pass sleeps the whole 0.75 s.
    world.Step(std::max(kFrame, due));
  }
  EXPECT_EQ(waiter->resumedFrame, 3);  // the two set-up frames, then the one long frame of the sleep
  EXPECT_NEAR(waiter->resumedAt, 2 * kFrame + 0.75, 1e-6);
  EXPECT_EQ(world.SecondsUntilDue(), kNever);
}

TEST_F(RestFixture, ARunningTweenAsksForEveryFrameUntilItEnds) {
  Tween t = Slide(0.2f);
  EXPECT_EQ(world.SecondsUntilDue(), 0) << "a tween not yet run";
  int frames = 0;
  // The limit of 100 ends the loop should the tween go on asking.
  while (world.SecondsUntilDue() == 0 && frames < 100) {
    loop.RunFrames(1);
    ++frames;
  }
  EXPECT_FLOAT_EQ(waiter->value, 1.0f);
  // After 12 frames the world is still due at once; it comes to rest only after one more.
  EXPECT_EQ(frames, 13);  // 0.2 s at 60 frames a second, and the frame it ended in
}

TEST_F(RestFixture, ATweenHeldByTimeScaleZeroLetsTheWorldRestButOneOnRealTimeDoesNot) {
  Tween scaled = Slide(1.0f);
  loop.RunFrames(1);
  world.time().timeScale = 0;
  // One frame at the new time scale, after which the held tween no longer asks for any.
  loop.RunFrames(1);
  EXPECT_EQ(world.SecondsUntilDue(), kNever);
  // The first tween is still held, so the 0 below comes from this one alone.
  Tween real = Slide(1.0f).SetUpdate(true);
  loop.RunFrames(1);
  EXPECT_EQ(world.SecondsUntilDue(), 0);
}

TEST_F(RestFixture, APausedTweenNeedsNoFrames) {
  Tween t = Slide(1.0f);
  loop.RunFrames(1);
  t.Pause();
  loop.RunFrames(1);
  EXPECT_EQ(world.SecondsUntilDue(), kNever);
  t.Play();
  // Resuming makes the world due in every frame again, as the tween has most of its second left.
  loop.RunFrames(1);
  EXPECT_EQ(world.SecondsUntilDue(), 0);
}

TEST_F(RestFixture, APlayingClipAsksForFramesAndItsEndLetsTheWorldRest) {
  auto* anim = waiter->gameObject().AddComponent<Animator>();
  anim->AddClip("Pop", 0.1f, [](Animator&, float) {});
  // Gives the new Animator its first frame before it is triggered.
  loop.RunFrames(1);
  anim->SetTrigger("Pop");
  loop.RunFrames(1);
  EXPECT_EQ(world.SecondsUntilDue(), 0);
  // The clip lasts 0.1 s, or 6 frames, so with the frame above it has ended.
  loop.RunFrames(6);
  EXPECT_FALSE(anim->isPlaying());
  // As with the tween, a further frame passes before the world is checked for rest.
  loop.RunFrames(1);
  EXPECT_EQ(world.SecondsUntilDue(), kNever);
}

TEST_F(RestFixture, ARequestForTheNextFrameLastsOneFrame) {
  // The first two frames each renew the request in Update; the third does not, and the world
  // rests.
  waiter->askFrames = 2;
  loop.RunFrames(1);
  EXPECT_EQ(world.SecondsUntilDue(), 0);
  loop.RunFrames(1);
  EXPECT_EQ(world.SecondsUntilDue(), 0);
  loop.RunFrames(1);
  EXPECT_EQ(world.SecondsUntilDue(), kNever);
}

TEST_F(RestFixture, InputWaitingToBeReadAndAComponentWaitingForItsStartAreDueAtOnce) {
  InputEvent touch;
  touch.kind = InputEvent::Kind::Touch;
  touch.phase = TouchPhase::Began;
  // Queued input makes the world due before any frame has read it.
  world.GetSystem<Input>().Enqueue(touch);
  EXPECT_EQ(world.SecondsUntilDue(), 0);
  loop.RunFrames(1);
  loop.RunFrames(1);
  EXPECT_EQ(world.SecondsUntilDue(), kNever);

  // Nothing but the pending Start of this component makes the world due, and a single frame
  // settles it.
  world.CreateGameObject("late")->AddComponent<Waiter>();
  EXPECT_EQ(world.SecondsUntilDue(), 0);
  loop.RunFrames(1);
  EXPECT_EQ(world.SecondsUntilDue(), kNever);
}
