/*
 * Feeds events to Input and reads the touches and back key after whole frames. Enqueued events are
 * seen once RunFrames has stepped the world, so each test queues first, runs a frame and then
 * checks.
 */
#include "engine/Input.h"

#include <gtest/gtest.h>

#include "engine/World.h"
#include "platform/headless/HeadlessLoop.h"

using namespace engine;

namespace {

struct InputFixture : ::testing::Test {
  // The world must be declared first, since the loop and the input reference are both initialised
  // from it.
  World world;
  platform::HeadlessLoop loop{world};
  Input& input = world.GetSystem<Input>();
  void Queue(TouchPhase phase, Vec2 pos, int finger = 0) {
    input.Enqueue({InputEvent::Kind::Touch, finger, phase, pos});
  }
};

}  // namespace

TEST_F(InputFixture, FingerGoesThroughBeganMovedStationaryEnded) {
  Queue(TouchPhase::Began, {10, 20});
  loop.RunFrames(1);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, (Vec2{10, 20}));

  Queue(TouchPhase::Moved, {15, 20});
  Queue(TouchPhase::Moved, {18, 24});
  loop.RunFrames(1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  // Both moves merge into one delta, measured from the last frame's position: {18, 24} - {10, 20}
  // = {8, 4}, not the {3, 4} of the last event.
  EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{8, 4}));

  loop.RunFrames(1);  // held without events
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{0, 0}));
  EXPECT_EQ(input.GetTouch(0).position, (Vec2{18, 24}));

  Queue(TouchPhase::Ended, {18, 24});
  loop.RunFrames(1);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  loop.RunFrames(1);
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);  // out of range: a default touch
}

TEST_F(InputFixture, TapWithinOneFrameIsSeenDownThenUp) {
  Queue(TouchPhase::Began, {5, 5});
  Queue(TouchPhase::Moved, {6, 5});
  Queue(TouchPhase::Ended, {6, 5});
  Queue(TouchPhase::Began, {50, 50}, 1);
  loop.RunFrames(1);
  ASSERT_EQ(input.touchCount(), 2);
  // Down and up arrived together, yet Began is shown first, already at the newest position; Ended
  // waits for the next frame so that a quick tap is not missed.
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, (Vec2{6, 5}));
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);
  loop.RunFrames(1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);
  loop.RunFrames(1);
  ASSERT_EQ(input.touchCount(), 1);
  // Finger 0 has left the list, so finger 1 moves down to index 0: an index is not a finger id.
  EXPECT_EQ(input.GetTouch(0).fingerId, 1);
}

TEST_F(InputFixture, BackKeyLastsOneFrameAndStrayEventsAreIgnored) {
  input.Enqueue({InputEvent::Kind::Back, 0, TouchPhase::Began, {}});
  Queue(TouchPhase::Moved, {1, 1}, 3);  // never pressed
  Queue(TouchPhase::Ended, {1, 1}, 4);
  loop.RunFrames(1);
  EXPECT_TRUE(input.backPressed());
  EXPECT_EQ(input.touchCount(), 0);
  loop.RunFrames(1);
  EXPECT_FALSE(input.backPressed());
}
