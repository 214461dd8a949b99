#pragma once
// Counts the saved-game worker threads that are running, so that the headless driver can hold
// the next frame until every worker the game started has finished (repeatable runs). Workers are
// started through Launch, which counts them in before their thread exists and out when its body
// returns; a worker that starts another one counts the new one in before it ends itself.
#include <chrono>
#include <functional>

namespace Vantile::Util {

class WorkerCount {
 public:
  // Runs `body` on a new detached thread. If no thread can be made, the failure is logged and
  // `body` is not run. In the browser build, which has no threads, `body` runs before Launch returns.
  static bool Launch(std::function<void()> body);
  // Workers running now. Any thread.
  static int Running();
  // When on (the headless driver), a Launch from the main thread returns only after the worker and
  // every worker it started have finished. Waiting at the next frame is not enough for repeatable
  // runs: a worker that ends before the dispatcher's turn in its own frame has its jobs run a frame
  // earlier than one that ends after it.
  static void SetFinishBeforeReturn(bool on);
  // Blocks the calling thread until no worker is running. For the driver and tests only: game
  // code never waits for a worker.
  static void WaitUntilIdle();
  // The quit path: blocks until no worker is running or `bound` has passed; false when workers
  // were still running at the bound.
  static bool WaitUntilIdleFor(std::chrono::milliseconds bound);
};

}  // namespace Vantile::Util
