#include "game/persistence/MainThreadDispatcher.h"

#include <utility>

namespace Vantile {

void MainThreadDispatcher::AddJob(Job newJob) {
  if (!newJob) return;
  std::lock_guard<std::mutex> lock(_jobsLock);
  jobs.push_back(std::move(newJob));
}

void MainThreadDispatcher::RunJobs() {
  // One lock per dequeue, released before the job runs: a job (or a worker meanwhile) may queue
  // more, and those still run in this pass.
  for (;;) {
    Job job;
    {
      std::lock_guard<std::mutex> lock(_jobsLock);
      if (jobs.empty()) return;
      job = std::move(jobs.front());
      jobs.pop_front();
    }
    job();
  }
}

size_t MainThreadDispatcher::PendingJobs() {
  std::lock_guard<std::mutex> lock(_jobsLock);
  return jobs.size();
}

void MainThreadDispatcher::Awake() { _dispatcher = engine::Ref<MainThreadDispatcher>(this); }

void MainThreadDispatcher::Update() { RunJobs(); }

}  // namespace Vantile
