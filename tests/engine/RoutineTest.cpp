/*
 * Checks in which frame routines resume, using a loop without a window. Coroutine methods on two
 * recording components append a word and the frame number to a log, and the tests compare that
 * log, so order and timing are both pinned. Each fixture holds a World, a loop that drives it and
 * one component. A started routine runs at once up to its first wait, in frame 0 if the loop has
 * not run yet; after that it moves on only while the test runs frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"
#include "platform/headless/HeadlessLoop.h"

using namespace engine;

namespace {

class Recorder : public Component {
 public:
  std::vector<std::string> log;

  // Logs before each wait, so Steps(2) started in frame 0 writes step0@0, step1@1 and, one wait
  // after the last step, end@2.
  Routine Steps(int n) {
    for (int i = 0; i < n; ++i) {
      log.push_back("step" + std::to_string(i) + "@" + std::to_string(world().time().frameCount));
      co_await NextFrame();
    }
    log.push_back("end@" + std::to_string(world().time().frameCount));
  }
  Routine Seconds(float s) {
    log.push_back("begin");
    co_await WaitSeconds(s);
    log.push_back("after@" + std::to_string(world().time().frameCount));
  }
  Routine RealSeconds(float s) {
    co_await WaitRealSeconds(s);
    log.push_back("real@" + std::to_string(world().time().frameCount));
  }
  Routine Inner() {
    log.push_back("inner");
    co_await WaitFrames(2);
    log.push_back("inner-end@" + std::to_string(world().time().frameCount));
  }
  Routine Outer() {
    log.push_back("outer");
    co_await Inner();
    log.push_back("outer-end@" + std::to_string(world().time().frameCount));
  }
  Routine Until(bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
    log.push_back("until@" + std::to_string(world().time().frameCount));
  }
};

// The loop and the component are built from world, so world must stay declared before them;
// destruction in reverse order then also keeps it alive until the loop is gone.
struct RoutineFixture : ::testing::Test {
  World world;
  platform::HeadlessLoop loop{world};
  Recorder* rec = world.CreateGameObject("r")->AddComponent<Recorder>();
};

}  // namespace

TEST_F(RoutineFixture, FirstStepRunsInsideStartThenOncePerFrame) {
  rec->StartRoutine(rec->Steps(2));
  ASSERT_EQ(rec->log, (std::vector<std::string>{"step0@0"}));
  loop.RunFrames(3);
  EXPECT_EQ(rec->log, (std::vector<std::string>{"step0@0", "step1@1", "end@2"}));
  EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineFixture, SecondsUseScaledTimeAndRealSecondsIgnoreTimeScale) {
  rec->StartRoutine(rec->Seconds(0.5f));
  rec->StartRoutine(rec->RealSeconds(0.5f));
  // A time scale of zero freezes the scaled wait while the real one runs on: 0.5 s at 60 frames a
  // second ends in frame 30. The 40 frozen frames count for nothing, so the scaled wait ends 30
  // frames after the scale returns, in frame 70.
  world.time().timeScale = 0;
  loop.RunFrames(40);
  EXPECT_EQ(rec->log, (std::vector<std::string>{"begin", "real@30"}));
  world.time().timeScale = 1;
  loop.RunFrames(40);
  EXPECT_EQ(rec->log.back(), "after@70");
}

TEST_F(RoutineFixture, NestedRoutineResumesParentInTheFrameItEnds) {
  rec->StartRoutine(rec->Outer());
  loop.RunFrames(4);
  // Inner waits two frames from frame 0, and its end wakes Outer in that same frame instead of one
  // later.
  EXPECT_EQ(rec->log, (std::vector<std::string>{"outer", "inner", "inner-end@2", "outer-end@2"}));
}

TEST_F(RoutineFixture, StoppedRoutineNeverResumesAndStopsItsChild) {
  auto h = rec->StartRoutine(rec->Outer());
  loop.RunFrames(1);
  // The handle belongs to Outer, yet Inner, which would have logged in frame 2, has to go with it.
  rec->StopRoutine(h);
  loop.RunFrames(5);
  EXPECT_EQ(rec->log, (std::vector<std::string>{"outer", "inner"}));
  EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineFixture, DeactivationAndDestructionStopRoutines) {
  bool flag = false;
  rec->StartRoutine(rec->Until(&flag));
  rec->gameObject().SetActive(false);
  // The condition now holds, so a routine that had survived the deactivation would log in the next
  // frame.
  flag = true;
  loop.RunFrames(3);
  EXPECT_TRUE(rec->log.empty());
  rec->gameObject().SetActive(true);
  // Started in frame 3, five steps would last until frame 8; a count of zero in frame 6 therefore
  // comes from Destroy and not from a normal end.
  rec->StartRoutine(rec->Steps(5));
  world.Destroy(&rec->gameObject());
  loop.RunFrames(3);
  EXPECT_EQ(world.routines().Count(), 0u);
}

namespace {

class Waiter : public Component {
 public:
  std::vector<std::string> log;
  RoutineHandle target;

  int64_t Frame() const { return world().time().frameCount; }
  Routine Frames(int n) {
    co_await WaitFrames(n);
    log.push_back("frames" + std::to_string(n) + "@" + std::to_string(Frame()));
  }
  Routine Until(int* counter, int reach) {
    co_await WaitUntil([counter, reach] { return *counter >= reach; });
    log.push_back("until@" + std::to_string(Frame()));
  }
  Routine While(int* counter, int below) {
    co_await WaitWhile([counter, below] { return *counter < below; });
    log.push_back("while@" + std::to_string(Frame()));
  }
  Routine Join() {
    // target is read as soon as the routine starts, so a test has to set it before starting Join.
    co_await WaitFor(target);
    log.push_back("joined@" + std::to_string(Frame()));
  }
  // name is taken by value so that the coroutine keeps its own copy; a reference to a temporary
  // would dangle after the first wait.
  Routine Forever(std::string name) {
    for (;;) {
      log.push_back(name + "@" + std::to_string(Frame()));
      co_await NextFrame();
    }
  }
  // A routine that stops itself still runs to its next co_await, since a coroutine gives up
  // control only there; it is just not resumed afterwards.
  Routine StopsAll() {
    log.push_back("stopper");
    StopAllRoutines();
    co_await NextFrame();
    log.push_back("stopper ran on");
  }
  Routine ChildThatStopsAll() {
    StopAllRoutines();
    co_await NextFrame();
  }
  Routine ParentOfStopper() {
    co_await ChildThatStopsAll();
    log.push_back("parent ran on");
  }
};

struct WaitFixture : ::testing::Test {
  World world;
  platform::HeadlessLoop loop{world};
  Waiter* w = world.CreateGameObject("w")->AddComponent<Waiter>();
};

}  // namespace

TEST_F(WaitFixture, WaitFramesResumesExactlyNFramesLater) {
  // Routines due in the same frame resume in the order they were started, which is why frames1
  // comes before frames0 below.
  for (int n : {1, 3, 5}) w->StartRoutine(w->Frames(n));
  w->StartRoutine(w->Frames(0));  // no wait at all still waits one frame
  loop.RunFrames(6);
  EXPECT_EQ(w->log, (std::vector<std::string>{"frames1@1", "frames0@1", "frames3@3", "frames5@5"}));
}

TEST_F(WaitFixture, WaitUntilAndWaitWhileCheckOncePerFrameAndNeverInTheirFirstFrame) {
  int counter = 5;
  w->StartRoutine(w->Until(&counter, 5));  // already true: still resumes in the next frame
  w->StartRoutine(w->While(&counter, 8));
  for (int f = 0; f < 5; ++f) {
    loop.RunFrames(1);
    ++counter;  // 6 after frame 1, 8 after frame 3
  }
  EXPECT_EQ(w->log, (std::vector<std::string>{"until@1", "while@4"}));
}

TEST_F(WaitFixture, WaitForAnotherRoutineGoesOnOnceItEnds) {
  w->target = w->StartRoutine(w->Frames(3));
  w->StartRoutine(w->Join());
  loop.RunFrames(5);
  // Started after its target, it is checked after it in the same tick.
  EXPECT_EQ(w->log, (std::vector<std::string>{"frames3@3", "joined@3"}));
  // Waiting for a routine that is already over, or was never started, goes on at the next frame.
  w->log.clear();
  // The loop stands at frame 5, so both joins show frame 6: the first waits for a finished
  // routine, the second for an empty handle.
  w->StartRoutine(w->Join());
  w->target = RoutineHandle{};
  w->StartRoutine(w->Join());
  loop.RunFrames(1);
  EXPECT_EQ(w->log, (std::vector<std::string>{"joined@6", "joined@6"}));
}

TEST_F(WaitFixture, StopAllRoutinesStopsEveryRoutineOfTheComponentOnly) {
  auto* other = world.CreateGameObject("other")->AddComponent<Waiter>();
  w->StartRoutine(w->Forever("a"));
  w->StartRoutine(w->Forever("b"));
  other->StartRoutine(other->Forever("c"));
  loop.RunFrames(1);
  w->StopAllRoutines();
  loop.RunFrames(2);
  EXPECT_EQ(w->log, (std::vector<std::string>{"a@0", "b@0", "a@1", "b@1"}));
  EXPECT_EQ(other->log, (std::vector<std::string>{"c@0", "c@1", "c@2", "c@3"}));
  EXPECT_EQ(world.routines().Count(), 1u);
  // Disabling the component alone leaves its routines running.
  other->SetEnabled(false);
  loop.RunFrames(1);
  EXPECT_EQ(other->log.back(), "c@4");
}

TEST_F(WaitFixture, AnyRunningForTellsWhetherAComponentStillHasRoutines) {
  auto* other = world.CreateGameObject("other")->AddComponent<Waiter>();
  w->StartRoutine(w->Frames(2));
  EXPECT_TRUE(world.routines().AnyRunningFor(w));
  EXPECT_FALSE(world.routines().AnyRunningFor(other));
  loop.RunFrames(2);
  EXPECT_FALSE(world.routines().AnyRunningFor(w)) << "ended";
  RoutineHandle forever = other->StartRoutine(other->Forever("c"));
  loop.RunFrames(1);
  EXPECT_TRUE(world.routines().AnyRunningFor(other));
  other->StopRoutine(forever);
  EXPECT_FALSE(world.routines().AnyRunningFor(other)) << "stopped";
}

TEST_F(WaitFixture, ARoutineStoppingItselfOrItsParentNeverRunsOn) {
  w->StartRoutine(w->StopsAll());
  w->StartRoutine(w->ParentOfStopper());
  loop.RunFrames(3);
  EXPECT_EQ(w->log, (std::vector<std::string>{"stopper"}));
  EXPECT_EQ(world.routines().Count(), 0u);
}
