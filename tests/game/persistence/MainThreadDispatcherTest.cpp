/*
 * Checks the queue that hands work to the main thread. Jobs may be added from a running job or
 * from another thread, and they run oldest first on the thread that empties the queue, either
 * through the component's frame update or through a direct call.
 */
#include "game/persistence/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/World.h"
#include "platform/headless/HeadlessLoop.h"

namespace {

using Vantile::MainThreadDispatcher;

TEST(MainThreadDispatcher, RunsJobsOldestFirstIncludingThoseQueuedMeanwhile) {
  // The queue is shared by the whole process, so jobs left by other tests are run off first.
  MainThreadDispatcher::RunJobs();
  std::vector<std::string> order;
  MainThreadDispatcher::AddJob([&order] {
    order.push_back("first");
    MainThreadDispatcher::AddJob([&order] { order.push_back("queued by first"); });
  });
  MainThreadDispatcher::AddJob([&order] { order.push_back("second"); });

  engine::World world;
  world.CreateGameObject("Dispatcher")->AddComponent<MainThreadDispatcher>();
  // One frame must be enough even for the job added by "first", which goes to the end of the
  // queue, behind "second".
  platform::HeadlessLoop(world).RunFrames(1);

  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "queued by first"}));
  EXPECT_EQ(MainThreadDispatcher::PendingJobs(), 0u);
}

TEST(MainThreadDispatcher, JobsFromAWorkerRunOnTheMainThreadInTheirOrder) {
  MainThreadDispatcher::RunJobs();
  std::vector<int> order;
  std::thread::id ranOn;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i)
      MainThreadDispatcher::AddJob([&order, &ranOn, i] {
        order.push_back(i);
        ranOn = std::this_thread::get_id();
      });
  });
  // All hundred jobs are queued before any runs, so the unguarded vector is touched by this thread
  // only.
  worker.join();
  MainThreadDispatcher::RunJobs();
  ASSERT_EQ(order.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace
