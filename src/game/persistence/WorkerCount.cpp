#include "game/persistence/WorkerCount.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "game/base/Logging.h"

namespace Vantile::Util {

namespace {

// Never destroyed: a detached worker may still be signalling while the process exits.
std::mutex& CountLock() {
  static auto* lock = new std::mutex;
  return *lock;
}
std::condition_variable& CountChanged() {
  static auto* changed = new std::condition_variable;
  return *changed;
}
int& RunningCount() {
  static int count = 0;
  return count;
}

void CountIn() {
  std::lock_guard<std::mutex> lock(CountLock());
  ++RunningCount();
}

void CountOut() {
  // Signalled under the lock: a waiter cannot see the count at zero and return before the signal.
  std::lock_guard<std::mutex> lock(CountLock());
  --RunningCount();
  CountChanged().notify_all();
}

std::atomic<bool> finishBeforeReturn{false};
thread_local bool onWorker = false;

// A worker's job: its failures are logged, and the count drops when it ends.
void RunJob(const std::function<void()>& body) {
  const bool wasOnWorker = onWorker;  // a job run inline may start another inline
  onWorker = true;
  try {
    body();
  } catch (const std::exception& e) {
    Logging::LogError(std::string("[SAVE] Worker failed: ") + e.what());
  } catch (...) {
    Logging::LogError("[SAVE] Worker failed");
  }
  onWorker = wasOnWorker;
  CountOut();
}

}  // namespace

void WorkerCount::SetFinishBeforeReturn(bool on) { finishBeforeReturn = on; }

bool WorkerCount::Launch(std::function<void()> body) {
  CountIn();
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // A browser build without threads cannot start one: the job runs here, to its end.
  RunJob(body);
  return true;
#else
  try {
    std::thread([body = std::move(body)] { RunJob(body); }).detach();
  } catch (const std::system_error& e) {
    CountOut();
    Logging::LogError(std::string("[SAVE] Could not start a worker thread: ") + e.what());
    return false;
  }
  // A worker never waits here: it would wait for itself.
  if (finishBeforeReturn && !onWorker) WaitUntilIdle();
  return true;
#endif
}

int WorkerCount::Running() {
  std::lock_guard<std::mutex> lock(CountLock());
  return RunningCount();
}

void WorkerCount::WaitUntilIdle() {
  std::unique_lock<std::mutex> lock(CountLock());
  CountChanged().wait(lock, [] { return RunningCount() == 0; });
}

bool WorkerCount::WaitUntilIdleFor(std::chrono::milliseconds bound) {
  std::unique_lock<std::mutex> lock(CountLock());
  return CountChanged().wait_for(lock, bound, [] { return RunningCount() == 0; });
}

}  // namespace Vantile::Util
