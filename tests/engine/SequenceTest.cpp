/*
 * Checks that a sequence places its parts, pauses and callbacks on one timeline and plays them at
 * the right frames. The fixture supplies two floats to tween, a helper for linear tweens and one
 * for callbacks that log their name and frame. A test first builds the whole sequence, then runs
 * the loop and compares values and log. The loop makes 60 frames a second, so the expected numbers
 * follow from frame / 60.
 */
#include "engine/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TweenManager.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "platform/headless/HeadlessLoop.h"

using namespace engine;

namespace {

struct SequenceFixture : ::testing::Test {
  World world;
  platform::HeadlessLoop loop{world};
  TweenManager& manager = world.GetSystem<TweenManager>();
  float x = 0, y = 0;
  std::vector<std::string> log;

  // The getter and setter keep the raw pointer, so the value must outlive the tween. The linear
  // ease makes expected values plain fractions of the time: 15 frames of a 30-frame tween from 0
  // to 1 give 0.5.
  Tween Linear(float* value, float end, float duration) {
    return Tweens::To(nullptr, [value] { return *value; }, [value](float v) { *value = v; }, end, duration)
        .SetEase(Ease::Linear);
  }
  // A callback that notes its name and the frame it ran in.
  std::function<void()> Note(std::string name) {
    return [this, name] { log.push_back(name + "@" + std::to_string(world.time().frameCount)); };
  }
};

}  // namespace

TEST_F(SequenceFixture, AppendPlaysOneAfterAnotherAndJoinAlongside) {
  Sequence s = Sequence::Create();
  s.Append(Linear(&x, 1, 0.5f)).Append(Linear(&y, 1, 0.5f)).Join(Tweens::To(
      nullptr, [this] { return x; }, [this](float v) { x = v; }, 3, 0.25f));
  // The joined part shares the second part's start at 0.5 s and ends at 0.75 s, so it does not
  // lengthen the whole: 0.5 + 0.5 = 1.
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  EXPECT_EQ(manager.Count(), 1);  // the parts do not run on their own
  loop.RunFrames(15);
  EXPECT_NEAR(x, 0.5f, 1e-4);
  EXPECT_EQ(y, 0.0f);
  loop.RunFrames(14);
  EXPECT_NEAR(x, 29.0f / 30, 1e-4);
  loop.RunFrames(1);
  EXPECT_NEAR(x, 1.0f, 1e-5);  // the first part ended and the joined one has just begun
  loop.RunFrames(15);
  EXPECT_NEAR(y, 0.5f, 1e-3);
  EXPECT_EQ(x, 3.0f);  // the joined part started with the second one, from 1, and has ended
  loop.RunFrames(15);
  EXPECT_EQ(y, 1.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceFixture, IntervalsInsertsAndCallbacksLandOnTheirFrames) {
  Sequence s = Sequence::Create();
  s.AppendInterval(0.5f)                      // 0 .. 0.5
      .AppendCallback(Note("a"))              // at 0.5
      .Append(Linear(&x, 1, 0.5f))            // 0.5 .. 1.0
      .Insert(0.25f, Linear(&y, 1, 0.25f))    // 0.25 .. 0.5
      .InsertCallback(0, Note("zero"))        // on the first update
      .AppendCallback(Note("end"))            // at 1.0
      .PrependInterval(0.5f)                  // everything half a second later
      .OnComplete(Note("complete"));
  EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
  loop.RunFrames(44);
  EXPECT_EQ(y, 0.0f);  // inserted at 0.25, pushed to 0.75
  loop.RunFrames(16);
  EXPECT_EQ(y, 1.0f);
  EXPECT_NEAR(x, 0.0f, 1e-5);
  loop.RunFrames(15);
  EXPECT_NEAR(x, 0.5f, 1e-3);  // 1.25 s: half way through the part placed at 1.0
  loop.RunFrames(15);
  EXPECT_EQ(x, 1.0f);
  // The prepended half second moves the callbacks as well as the parts: 0 becomes 0.5 s (frame
  // 30), 0.5 becomes 1.0 s (frame 60) and 1.0 becomes 1.5 s (frame 90).
  EXPECT_EQ(log, (std::vector<std::string>{"zero@30", "a@60", "end@90", "complete@90"}));
}

TEST_F(SequenceFixture, APartsOwnDelayCountsFromWhereItWasPlaced) {
  Sequence s = Sequence::Create();
  s.Append(Linear(&x, 1, 0.3f)).Insert(1, Linear(&y, 1, 0.3f).SetDelay(5));
  EXPECT_NEAR(s.Duration(), 6.3f, 1e-5);
  loop.RunFrames(359);
  EXPECT_EQ(y, 0.0f);
  // The part starts in frame 360 (1 + 5 s), so frame 369 is 0.15 s into its 0.3 s.
  loop.RunFrames(10);
  EXPECT_NEAR(y, 0.5f, 1e-3);  // started at 6 s
}

TEST_F(SequenceFixture, CallbacksAndPartsRunInTimeOrderWithinOneFrame) {
  Sequence s = Sequence::Create();
  s.InsertCallback(0.1f, Note("late")).InsertCallback(0.05f, Note("early"));
  s.Insert(0.07f, Linear(&x, 1, 0).OnComplete(Note("part")));
  s.InsertCallback(0.05f, Note("early2"));
  loop.RunFrames(10);  // one frame covers them all when it lasts long enough
  // A time between two frames is reached by the first frame past it: 0.07 s is 4.2 frames, so
  // frame 5. Entries with equal times keep the order in which they were added.
  EXPECT_EQ(log, (std::vector<std::string>{"early@3", "early2@3", "part@5", "late@6"}));
  log.clear();
  Sequence t = Sequence::Create();
  t.InsertCallback(0.1f, Note("late")).InsertCallback(0.05f, Note("early"));
  t.Insert(0.07f, Linear(&x, 1, 0).OnComplete(Note("part")));
  // One step of a whole second passes all three times at once, and they still run by time although
  // late was added first.
  world.Step(1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"early@11", "part@11", "late@11"}));
}

TEST_F(SequenceFixture, RestartLoopsReplayFromTheValuesOfTheFirstPlay) {
  // Fade in, hold, fade out, on one value; every cycle starts again from the first start value.
  x = 0.2f;
  int steps = 0;
  Sequence s = Sequence::Create();
  s.Append(Linear(&x, 1, 0.25f)).AppendInterval(0.25f).Append(Linear(&x, 0, 0.25f)).SetLoops(-1).OnStepComplete(
      [&] { ++steps; });
  loop.RunFrames(39);  // 0.65 s: 60 % through the fade out
  EXPECT_NEAR(x, 0.4f, 1e-3);
  EXPECT_EQ(steps, 0);
  loop.RunFrames(6);
  EXPECT_EQ(steps, 1);
  EXPECT_NEAR(x, 0.2f, 1e-5);  // the new cycle put the value back where the first play began
  loop.RunFrames(1);
  EXPECT_NEAR(x, 0.2f + 0.8f / 15, 1e-3);  // fading in again from 0.2, not from 0
  loop.RunFrames(14);
  EXPECT_EQ(x, 1.0f);
  EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceFixture, YoyoPlaysBackAndCallsCallbacksOnTheWayBack) {
  Sequence s = Sequence::Create();
  s.Append(Linear(&x, 1, 0.5f)).AppendCallback(Note("mid")).Append(Linear(&y, 1, 0.5f)).SetLoops(2, LoopType::Yoyo);
  loop.RunFrames(59);
  EXPECT_EQ(x, 1.0f);
  EXPECT_NEAR(y, 1.0f, 0.04f);
  // Frame 75 is 1.25 s, a quarter second into the way back, which mirrors 0.75 s of the way out: y
  // is half way and x has not begun to return.
  loop.RunFrames(16);
  EXPECT_NEAR(y, 0.5f, 1e-3);
  EXPECT_EQ(x, 1.0f);
  loop.RunFrames(45);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"mid@30", "mid@90"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceFixture, CompleteRunsEverythingNotYetPassedOnce) {
  int partCompletes = 0;
  Sequence s = Sequence::Create();
  s.Append(Linear(&x, 1, 0.5f).OnComplete([&] { ++partCompletes; }))
      .AppendCallback(Note("a"))
      .Append(Linear(&y, 2, 0.5f))
      .AppendCallback(Note("b"))
      .OnComplete(Note("complete"));
  loop.RunFrames(40);
  // Frame 40 lies past the first part and its callback, so Complete adds only the rest, within the
  // current frame: b, then complete. Neither a nor the part's own OnComplete may run a second
  // time.
  s.Complete();
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(y, 2.0f);
  EXPECT_EQ(partCompletes, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"a@30", "b@40", "complete@40"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceFixture, KillWithoutCompletionStopsEverything) {
  Sequence s = Sequence::Create();
  s.Append(Linear(&x, 1, 0.5f)).AppendCallback(Note("a")).OnComplete(Note("complete")).OnKill(Note("kill"));
  loop.RunFrames(15);
  s.Kill();
  loop.RunFrames(60);
  EXPECT_NEAR(x, 0.5f, 1e-4);
  EXPECT_EQ(log, (std::vector<std::string>{"kill@15"}));
}

TEST_F(SequenceFixture, PartsAreControlledOnlyThroughTheirSequence) {
  Tween part = Linear(&x, 1, 1);
  Sequence s = Sequence::Create();
  s.Append(part);
  // None of these three calls may take effect: a completing Kill would put x at 1, and the delay
  // would stretch the duration from 1 to 4.
  part.Kill(true);
  part.Pause();
  part.SetDelay(3);
  EXPECT_EQ(x, 0.0f);
  EXPECT_TRUE(part.IsActive());
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  loop.RunFrames(30);
  EXPECT_NEAR(x, 0.5f, 1e-4);
  EXPECT_TRUE(part.IsPlaying());
  s.Kill();
  EXPECT_FALSE(part.IsActive());
  // A part already placed, or a sequence already running, takes no more parts.
  Sequence other = Sequence::Create();
  other.Append(part);
  EXPECT_EQ(other.Duration(), 0.0f);
}

TEST_F(SequenceFixture, SequenceDelayEaseAndRestart) {
  Sequence s = Sequence::Create();
  s.Append(Linear(&x, 1, 1)).SetDelay(0.5f).SetEase(Ease::InQuad);
  loop.RunFrames(29);
  EXPECT_EQ(x, 0.0f);
  // Frame 60 is 0.5 s after the delay, and InQuad turns half of the sequence's time into 0.5 x 0.5
  // = 0.25; the part itself stays linear.
  loop.RunFrames(31);
  EXPECT_NEAR(x, 0.25f, 1e-3);
  s.Restart();
  EXPECT_EQ(x, 0.0f);
  loop.RunFrames(90);
  EXPECT_EQ(x, 1.0f);
}

TEST_F(SequenceFixture, NestedSequencePlaysAsAPart) {
  Sequence inner = Sequence::Create();
  inner.Append(Linear(&y, 1, 0.25f)).AppendCallback(Note("inner"));
  Sequence outer = Sequence::Create();
  outer.Append(Linear(&x, 1, 0.25f)).Append(inner).AppendCallback(Note("outer"));
  EXPECT_EQ(manager.Count(), 1);
  loop.RunFrames(30);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(y, 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"inner@30", "outer@30"}));
}

TEST_F(SequenceFixture, TimeScaleZeroWithIgnoreTimeScale) {
  Sequence s = Sequence::Create();
  // SetUpdate(true) lets this sequence run on at time scale zero; the second one, without it,
  // shows that scaled time really stands still.
  s.Append(Linear(&x, 1, 0.5f)).SetUpdate(true);
  Sequence scaled = Sequence::Create();
  scaled.Append(Linear(&y, 1, 0.5f));
  world.time().timeScale = 0;
  loop.RunFrames(30);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(y, 0.0f);
}
