#include "game/persistence/WorkerCount.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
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

// A worker that another thread holds back: it can end only after three hand-overs between
// threads, so a Launch that returned without waiting would find it unfinished.
struct HeldWorker {
  std::atomic<bool> begun{false};
  std::latch started{1};
  std::latch release{1};
  std::thread releaser{[this] {
    started.wait();
    release.count_down();
  }};
  void Begin() {
    if (!begun.exchange(true)) started.count_down();
  }
  void Hold() {
    Begin();
    release.wait();
  }
  // A worker that never ran lets the releaser go too.
  ~HeldWorker() {
    Begin();
    releaser.join();
  }
};

TEST_F(FinishBeforeReturn, LaunchReturnsAfterTheWorkerAndTheOneItStarted) {
  WorkerCount::SetFinishBeforeReturn(true);
  std::atomic<int> done{0};
  HeldWorker first, second;
  ASSERT_TRUE(WorkerCount::Launch([&] {
    first.Hold();
    WorkerCount::Launch([&] {
      second.Hold();
      done += 10;
    });
    done += 1;
  }));
  EXPECT_EQ(done.load(), 11);
  EXPECT_EQ(WorkerCount::Running(), 0);
  WorkerCount::WaitUntilIdle();  // the held workers outlive no test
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
