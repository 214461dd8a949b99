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
  EXPECT_EQ(rec->log, (std::vector<std::string>{"outer", "inner", "inner-end@2", "outer-end@2"}));
}

TEST_F(RoutineFixture, StoppedRoutineNeverResumesAndStopsItsChild) {
  auto h = rec->StartRoutine(rec->Outer());
  loop.RunFrames(1);
  rec->StopRoutine(h);
  loop.RunFrames(5);
  EXPECT_EQ(rec->log, (std::vector<std::string>{"outer", "inner"}));
  EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineFixture, DeactivationAndDestructionStopRoutines) {
  bool flag = false;
  rec->StartRoutine(rec->Until(&flag));
  rec->gameObject().SetActive(false);
  flag = true;
  loop.RunFrames(3);
  EXPECT_TRUE(rec->log.empty());
  rec->gameObject().SetActive(true);
  rec->StartRoutine(rec->Steps(5));
  world.Destroy(&rec->gameObject());
  loop.RunFrames(3);
  EXPECT_EQ(world.routines().Count(), 0u);
}
