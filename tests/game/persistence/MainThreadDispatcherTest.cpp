/*
 * Checks the queue that carries work to the main thread: AddJob may be called from any thread
 * bound to a world, and RunJobs, or the dispatcher component in a frame, runs what is queued. Jobs
 * run oldest first and belong to a world, not to the process. A worker thread has to bind the
 * context of its world before it adds jobs, and that binding decides which queue they enter.
 */
#include "game/persistence/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/World.h"
#include "engine/WorldContext.h"
#include "platform/headless/HeadlessLoop.h"

namespace {

using Vantile::MainThreadDispatcher;

// The job queued by "first" goes to the back, behind "second", yet runs in the same single frame.
// The jobs are added before the dispatcher component exists, so the queue does not depend on it.
TEST(MainThreadDispatcher, RunsJobsOldestFirstIncludingThoseQueuedMeanwhile) {
  engine::World world;
  std::vector<std::string> order;
  MainThreadDispatcher::AddJob([&order] {
    order.push_back("first");
    MainThreadDispatcher::AddJob([&order] { order.push_back("queued by first"); });
  });
  MainThreadDispatcher::AddJob([&order] { order.push_back("second"); });

  world.CreateGameObject("Dispatcher")->AddComponent<MainThreadDispatcher>();
  platform::HeadlessLoop(world).RunFrames(1);

  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "queued by first"}));
  EXPECT_EQ(MainThreadDispatcher::PendingJobs(), 0u);
}

TEST(MainThreadDispatcher, JobsFromAWorkerRunOnTheMainThreadInTheirOrder) {
  engine::World world;
  std::vector<int> order;
  // Default-made, it equals the id of no running thread, so the last check fails if no job ran.
  std::thread::id ranOn;
  std::thread worker([&, context = world.sharedContext()] {
    // Ties this thread to the world whose context was copied when the thread was made.
    engine::WorldContext::ThreadBinding binding(context);
    for (int i = 0; i < 100; ++i)
      MainThreadDispatcher::AddJob([&order, &ranOn, i] {
        order.push_back(i);
        ranOn = std::this_thread::get_id();
      });
  });
  // All 100 jobs are queued after the join, so one RunJobs is enough, and `order` is touched by
  // this thread alone.
  worker.join();
  MainThreadDispatcher::RunJobs();
  ASSERT_EQ(order.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace

namespace {

// A job belongs to the world whose code queued it: a world made afterwards starts with none, and
// the older world still has its own when it comes back.
TEST(MainThreadDispatcher, EachWorldRunsOnlyItsOwnJobs) {
  engine::World first;
  std::vector<std::string> ran;
  MainThreadDispatcher::AddJob([&ran] { ran.push_back("first world's"); });
  {
    // Making a world makes it the current one. When it ends with the block, the first is current
    // again with its job still waiting.
    engine::World second;
    EXPECT_EQ(MainThreadDispatcher::PendingJobs(), 0u);
    MainThreadDispatcher::RunJobs();
    EXPECT_TRUE(ran.empty());
  }
  EXPECT_EQ(MainThreadDispatcher::PendingJobs(), 1u);
  MainThreadDispatcher::RunJobs();
  EXPECT_EQ(ran, (std::vector<std::string>{"first world's"}));
}

// A worker started by a world queues into that world even once a newer one is current.
TEST(MainThreadDispatcher, AWorkersJobsGoToTheWorldThatStartedIt) {
  engine::World first;
  // Two signals force the order under test: the second world exists before the job is added, and
  // the job is added before the second world's queue is counted.
  std::promise<void> newerMade, queued;
  std::thread worker;
  bool ran = false;
  {
    // The capture is evaluated on the starting thread, while `first` is still the current world.
    worker = std::thread([&, context = first.sharedContext()] {
      engine::WorldContext::ThreadBinding binding(context);
      newerMade.get_future().wait();
      MainThreadDispatcher::AddJob([&ran] { ran = true; });
      queued.set_value();
    });
    engine::World second;
    newerMade.set_value();
    queued.get_future().wait();
    EXPECT_EQ(MainThreadDispatcher::PendingJobs(), 0u);
  }
  worker.join();
  // The second world is gone, so this runs the first world's queue, where the job must have
  // landed.
  MainThreadDispatcher::RunJobs();
  EXPECT_TRUE(ran);
}

}  // namespace
