/*
 * Checks how Advance adds up scaled and unscaled time, on a bare clock and through a headless
 * world.
 */
#include "engine/FrameClock.h"

#include <gtest/gtest.h>

#include "engine/World.h"
#include "platform/headless/HeadlessLoop.h"

using engine::FrameClock;

TEST(FrameClockTest, ScaledAndUnscaledTimeFollowTheTimeScale) {
  FrameClock clock;
  clock.Advance(0.1);
  clock.timeScale = 0.5f;
  clock.Advance(0.1);
  clock.timeScale = 0;
  clock.Advance(0.1);
  EXPECT_EQ(clock.frameCount, 3);
  EXPECT_FLOAT_EQ(clock.deltaTime, 0);
  EXPECT_FLOAT_EQ(clock.unscaledDeltaTime, 0.1f);
  // 0.1 at scale 1, 0.1 at 0.5 and 0.1 at 0 add up to 0.15.
  EXPECT_DOUBLE_EQ(clock.time, 0.15);
  EXPECT_NEAR(clock.unscaledTime, 0.3, 1e-12);
}

TEST(FrameClockTest, HeadlessWorldStepsASixtiethOfASecond) {
  engine::World world;
  platform::HeadlessLoop loop(world);
  EXPECT_EQ(world.time().frameCount, 0);
  EXPECT_EQ(loop.RunFrames(120), 120);
  EXPECT_EQ(world.time().frameCount, 120);
  EXPECT_NEAR(world.time().time, 2.0, 1e-9);
  EXPECT_FLOAT_EQ(world.time().deltaTime, 1.0f / 60);
  world.RequestQuit();
  // The quit takes effect before another frame runs, so none of the five is counted.
  EXPECT_EQ(loop.RunFrames(5), 0);
}
