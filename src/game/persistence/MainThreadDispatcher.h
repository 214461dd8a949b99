#pragma once
// The job queue to the main thread, the only structure the save workers share with it. Any thread
// may add a job; the live dispatcher runs every queued job each frame, oldest first (jobs queued
// meanwhile run in the same frame). The queue is the world's, not a scene object's, so a worker
// never touches a scene object: a job queued across a scene reload runs on the next dispatcher.
#include <deque>
#include <functional>
#include <mutex>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/WorldState.h"
#include "game/base/IBusy.h"

namespace Vantile {

class MainThreadDispatcher : public engine::Component, public IBusy {
 public:
  using Job = std::function<void()>;

  // Main thread only.
  static MainThreadDispatcher* Dispatcher() { return _dispatcher().Get(); }
  // Any thread.
  static void AddJob(Job newJob);
  // Runs queued jobs until the queue is empty; the lock is never held while a job runs.
  static void RunJobs();
  static size_t PendingJobs();
  // Jobs the workers queued for the main thread are work still to do.
  Busy BusyNow() const override { return PendingJobs() > 0 ? Busy::Working : Busy::Resting; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  static engine::Ref<MainThreadDispatcher>& _dispatcher() { return Vantile::RegisteredInstance<MainThreadDispatcher>(); }
  struct Queue {
    std::mutex _jobsLock;
    std::deque<Job> jobs;
  };
};

}  // namespace Vantile
