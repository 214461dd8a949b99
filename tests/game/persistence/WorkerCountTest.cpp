/*
 * Checks the two ways a launch can behave: with finish-before-return on, the call comes back after
 * the worker and the one it started are done; with it off, the worker may still be running. The
 * switch and the count of running workers are static, so the fixture resets the switch and waits
 * for idle after a test.
 */
#include "game/persistence/WorkerCount.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Vantile::Util::WorkerCount;

class FinishBeforeReturn : public ::testing::Test {
 protected:
  void TearDown() override {
    WorkerCount::SetFinishBeforeReturn(false);
    WorkerCount::WaitUntilIdle();
  }
};

TEST_F(FinishBeforeReturn, LaunchReturnsAfterTheWorkerAndTheOneItStarted) {
  WorkerCount::SetFinishBeforeReturn(true);
  std::atomic<int> done{0};
  ASSERT_TRUE(WorkerCount::Launch([&done] {
    // Slow enough that a Launch returning early would be seen.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    WorkerCount::Launch([&done] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      done += 10;
    });
    done += 1;
  }));
  // 1 from the outer worker and 10 from the nested one; 1 alone would mean the nested launch was
  // not waited for.
  EXPECT_EQ(done.load(), 11);
  EXPECT_EQ(WorkerCount::Running(), 0);
}

TEST_F(FinishBeforeReturn, OffLaunchDoesNotWait) {
  std::atomic<bool> release{false};
  std::atomic<bool> finished{false};
  ASSERT_TRUE(WorkerCount::Launch([&] {
    while (!release) std::this_thread::yield();
    finished = true;
  }));
  // The worker cannot finish before it is released, so Launch came back first.
  EXPECT_FALSE(finished.load());
  EXPECT_EQ(WorkerCount::Running(), 1);
  release = true;
  // The worker refers to both local atomics, so it must end before they go out of scope.
  WorkerCount::WaitUntilIdle();
  EXPECT_TRUE(finished.load());
}

}  // namespace
