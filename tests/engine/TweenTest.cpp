/*
 * Runs tweens in a real World that a headless loop advances frame by frame, then checks the
 * tweened value, the handle's state and the callback counts. The expected numbers rest on 60
 * frames a second, so 30 frames are half a second. The fixture's tweens read and write its own
 * `x`, with no target object; settings are chained on the handle before the first frame runs, and
 * the manager does the work inside the loop's frames. Ends are compared with EXPECT_EQ where the
 * tween must land exactly, and halfway values with a tolerance.
 */
#include "engine/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/TweenManager.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "platform/headless/HeadlessLoop.h"

using namespace engine;

namespace {

struct TweenFixture : ::testing::Test {
  World world;
  platform::HeadlessLoop loop{world};
  TweenManager& manager = world.GetSystem<TweenManager>();
  float x = 0;
  // Counts setter calls, which tells a tween that has written nothing from one that wrote the
  // value `x` already had.
  int sets = 0;

  // A tween of `x` from its value at the start to `end` (no target).
  Tween TweenX(float end, float duration) {
    // Both lambdas capture `this`, so the tween reads and writes the live fixture, and a change a
    // test makes to `x` before the start is seen.
    return Tweens::To(
        nullptr, [this] { return x; },
        [this](float v) {
          x = v;
          ++sets;
        },
        end, duration);
  }
};

}  // namespace

TEST_F(TweenFixture, LinearValuesOnTheFixedClockAndExactEnd) {
  Tween t = TweenX(2, 1).SetEase(Ease::Linear);
  EXPECT_EQ(sets, 0);  // nothing is touched before the first tween update
  // 15 frames are 0.25 s of 1 s, a quarter of the way from 0 to 2.
  loop.RunFrames(15);
  EXPECT_NEAR(x, 0.5f, 1e-4);
  loop.RunFrames(15);
  EXPECT_NEAR(x, 1.0f, 1e-4);
  // This makes 59 frames in total, one short of the full second; the next frame has to end the
  // tween and write the end value without rounding error.
  loop.RunFrames(29);
  EXPECT_TRUE(t.IsActive());
  loop.RunFrames(1);
  EXPECT_EQ(x, 2.0f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(manager.Count(), 0);
}

TEST_F(TweenFixture, DefaultEaseIsOutQuad) {
  TweenX(1, 1);
  loop.RunFrames(30);
  // Half way in time, out-quad gives 1 - (1 - 0.5)^2 = 0.75, where a linear ease would give 0.5.
  EXPECT_NEAR(x, 0.75f, 1e-4);
}

TEST_F(TweenFixture, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
  int started = 0;
  Tween t = TweenX(10, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++started; });
  loop.RunFrames(20);
  EXPECT_EQ(sets, 0);
  x = 4;  // changed during the delay: the tween goes from here
  // With the 20 frames before, 30 frames use up the 0.5 s delay, so OnStart has run but the value
  // has hardly left 4.
  loop.RunFrames(10);
  EXPECT_EQ(started, 1);
  EXPECT_NEAR(x, 4.0f, 1e-3);
  // A further 0.25 s is half of the duration: 4 + (10 - 4) / 2 = 7. Elapsed and Duration leave the
  // delay out.
  loop.RunFrames(15);
  EXPECT_NEAR(x, 7.0f, 1e-3);
  EXPECT_NEAR(t.Elapsed(), 0.25f, 1e-4);
  EXPECT_FLOAT_EQ(t.Duration(), 0.5f);
  loop.RunFrames(15);
  EXPECT_EQ(x, 10.0f);
  EXPECT_EQ(started, 1);
}

// One row of the loop table; a cycle there lasts 0.5 s, which is 30 frames, and `expected` is `x`
// after `frames` frames.
struct LoopCase {
  LoopType type;
  int loops;
  int frames;
  float expected;
};

TEST_F(TweenFixture, LoopTypesOnTheFixedClock) {
  const LoopCase cases[] = {
      {LoopType::Restart, 3, 45, 0.5f},     // 0.75 s: half way through the second cycle
      {LoopType::Restart, 3, 90, 1.0f},     // the end of the last cycle
      {LoopType::Yoyo, 2, 45, 0.5f},        // half way back
      {LoopType::Yoyo, 2, 60, 0.0f},        // an even yoyo ends on the start
      {LoopType::Yoyo, 3, 90, 1.0f},        // an odd one on the end
      {LoopType::Incremental, 2, 45, 1.5f}, // the second cycle goes on from 1
      {LoopType::Incremental, 3, 90, 3.0f},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.frames);
    x = 0;
    int steps = 0, completes = 0;
    TweenX(1, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
      ++completes;
    });
    loop.RunFrames(c.frames);
    EXPECT_NEAR(x, c.expected, 1e-3);
    // Integer division counts the finished cycles: 45 frames give 1, 90 give 3.
    EXPECT_EQ(steps, c.frames / 30);
    EXPECT_EQ(completes, c.frames == 30 * c.loops ? 1 : 0);
    // Rows that stop at 45 frames leave their tween running; it would go on writing `x` during the
    // next row.
    manager.KillAll();
  }
}

TEST_F(TweenFixture, InfiniteLoopRunsUntilCompletedAtTheEndOfItsCycle) {
  int completes = 0;
  Tween t = TweenX(1, 0.5f).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { ++completes; });
  // 610 frames are 20 whole cycles of 30 and 10 frames of the next.
  loop.RunFrames(600 + 10);
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(t.CompletedLoops(), 20);
  EXPECT_TRUE(std::isinf(t.Duration()));
  // With endless loops there is no last cycle to jump to, so the current one is finished and `x`
  // lands on its end.
  t.Complete();
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenFixture, CallbacksRunInOrder) {
  std::vector<std::string> log;
  TweenX(1, 0.1f)
      .SetDelay(0.05f)
      .SetLoops(2)
      .OnStart([&] { log.push_back("start"); })
      .OnUpdate([&] {
        // Updates in a row are logged once, so the expected log does not depend on how many frames
        // a cycle takes.
        if (log.empty() || log.back() != "update") log.push_back("update");
      })
      .OnStepComplete([&] { log.push_back("step"); })
      .OnComplete([&] { log.push_back("complete"); })
      .OnKill([&] { log.push_back("kill"); });
  loop.RunFrames(2);
  EXPECT_TRUE(log.empty());  // still in the delay
  // The delay and two cycles take 0.05 + 2 * 0.1 = 0.25 s, or 15 frames, so this is ample. The
  // last cycle still reports its step before the completion, and a natural end reports the kill
  // too.
  loop.RunFrames(30);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "step", "update", "step", "complete", "kill"}));
}

TEST_F(TweenFixture, KillWithAndWithoutCompletion) {
  float y = 0;
  int completes = 0, kills = 0;
  Tween a = TweenX(1, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  Tween b = Tweens::To(nullptr, [&] { return y; }, [&](float v) { y = v; }, 5, 1)
                .SetDelay(10)
                .OnComplete([&] { ++completes; })
                .OnKill([&] { ++kills; });
  loop.RunFrames(30);
  // A plain kill leaves `x` where it was and calls OnKill without OnComplete.
  a.Kill();
  EXPECT_NEAR(x, 0.5f, 1e-4);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
  b.Kill(true);  // in its delay: still jumps to the end
  EXPECT_EQ(y, 5.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 2);
  loop.RunFrames(60);
  EXPECT_NEAR(x, 0.5f, 1e-4);
  EXPECT_FALSE(a.IsActive());
  a.Kill(true);  // on an ended tween: nothing
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenFixture, PausePlayAndRestart) {
  Tween t = TweenX(1, 1).SetEase(Ease::Linear);
  loop.RunFrames(30);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_TRUE(t.IsActive());
  loop.RunFrames(30);
  EXPECT_NEAR(x, 0.5f, 1e-4);
  t.Play();
  // Only running frames count: 30 before the pause and 15 after it make 0.75 s.
  loop.RunFrames(15);
  EXPECT_NEAR(x, 0.75f, 1e-4);
  // Restart puts the start value back at once, without waiting for a frame.
  t.Restart();
  EXPECT_EQ(x, 0.0f);
  loop.RunFrames(6);
  EXPECT_NEAR(x, 0.1f, 1e-4);
}

TEST_F(TweenFixture, TimeScaleZeroStopsScaledTweensOnly) {
  float y = 0;
  TweenX(1, 1).SetEase(Ease::Linear);
  // SetUpdate(true) runs this tween on unscaled time, so the time scale changes below do not touch
  // it.
  Tweens::To(nullptr, [&] { return y; }, [&](float v) { y = v; }, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
  world.time().timeScale = 0;
  loop.RunFrames(30);
  EXPECT_EQ(x, 0.0f);
  EXPECT_NEAR(y, 0.5f, 1e-4);
  world.time().timeScale = 2;
  // 15 frames at scale 2 are 0.5 s for `x`, while `y` has had 45 real frames, 0.75 s.
  loop.RunFrames(15);
  EXPECT_NEAR(x, 0.5f, 1e-4);
  EXPECT_NEAR(y, 0.75f, 1e-4);
}

TEST_F(TweenFixture, RelativeEndIsAnOffsetFromTheStart) {
  x = 3;
  TweenX(2, 0.5f).SetRelative();
  loop.RunFrames(30);
  EXPECT_EQ(x, 5.0f);
}

TEST_F(TweenFixture, ZeroDurationEndsAtTheNextTweenUpdate) {
  int completes = 0;
  TweenX(1, 0).OnComplete([&] { ++completes; });
  EXPECT_EQ(x, 0.0f);
  loop.RunFrames(1);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenFixture, NoneHandleDoesNothing) {
  Tween none;
  // The chain works on an empty handle because each setter still returns one; FAIL would report
  // the callback if it were ever called.
  none.SetDelay(1).SetEase(Ease::InQuad).SetLoops(3).OnComplete([] { FAIL(); });
  none.Kill(true);
  none.Complete();
  none.Pause();
  none.Play();
  none.Restart();
  EXPECT_FALSE(none.IsActive());
  EXPECT_FALSE(none.IsPlaying());
  EXPECT_FALSE(none);
  EXPECT_EQ(none.Duration(), 0.0f);
  EXPECT_EQ(none.Elapsed(), 0.0f);
}

TEST_F(TweenFixture, CallbacksMayKillAndCreateTweensDuringTheUpdate) {
  float y = 0, z = 0;
  Tween other = Tweens::To(nullptr, [&] { return z; }, [&](float v) { z = v; }, 1, 1).SetEase(Ease::Linear);
  // Declared out here and captured by reference, so the handle made inside the callback can be
  // checked after it.
  Tween created;
  TweenX(1, 0.1f).OnComplete([&] {
    other.Kill();
    created = Tweens::To(nullptr, [&] { return y; }, [&](float v) { y = v; }, 1, 1).SetEase(Ease::Linear);
  });
  // `other` was made first, so it runs before the first tween in each update.
  loop.RunFrames(6);
  EXPECT_EQ(x, 1.0f);
  // `other` had its sixth update before being killed in that same frame: 6 / 60 = 0.1.
  EXPECT_NEAR(z, 0.1f, 1e-4);
  EXPECT_FALSE(other.IsActive());
  EXPECT_TRUE(created.IsActive());
  EXPECT_EQ(y, 0.0f);  // made in a callback: runs from the next frame
  loop.RunFrames(6);
  EXPECT_NEAR(z, 0.1f, 1e-4);
  EXPECT_NEAR(y, 0.1f, 1e-4);
}

TEST_F(TweenFixture, ATweenMayKillOrCompleteItselfFromItsOwnCallback) {
  int updates = 0, completes = 0;
  // The handle is declared first because the callback captures it by reference; it is filled in
  // before the first update reads it.
  Tween self;
  self = TweenX(1, 1).SetEase(Ease::Linear).OnUpdate([&] {
    // Completing from inside the third update must finish the tween once: the count below stays 1
    // although the update was still under way.
    if (++updates == 3) self.Complete();
  });
  self.OnComplete([&] { ++completes; });
  loop.RunFrames(10);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(self.IsActive());

  float y = 0;
  int later = 0;
  Tween killer;
  killer = Tweens::To(nullptr, [&] { return y; }, [&](float v) { y = v; }, 1, 1)
               .OnUpdate([&] {
                 // Only the first call kills, so `later` staying at 1 shows that no update follows
                 // the kill.
                 if (later++ == 0) killer.Kill();
               })
               .OnComplete([] { FAIL(); });
  loop.RunFrames(10);
  EXPECT_EQ(later, 1);
  EXPECT_FALSE(killer.IsActive());
}

TEST_F(TweenFixture, RestartFromOnCompleteKeepsTheTweenAlive) {
  int completes = 0;
  Tween t;
  t = TweenX(1, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
    // The first two completions restart the tween and the third lets it end. A run takes 15
    // frames; the loop below allows 5 spare.
    if (++completes < 3) t.Restart();
  });
  loop.RunFrames(15 * 3 + 5);
  EXPECT_EQ(completes, 3);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(x, 1.0f);
}
