#include "game/persistence/MainThreadDispatcher.h"

#include <memory>
#include <utility>

namespace Vantile {

void MainThreadDispatcher::AddJob(Job newJob) {
  if (!newJob) return;
  const std::shared_ptr<Queue> queue = HeldWorldState<Queue>();
  std::lock_guard<std::mutex> lock(queue->_jobsLock);
  queue->jobs.push_back(std::move(newJob));
}

void MainThreadDispatcher::RunJobs() {
  // One lock per dequeue, released before the job runs: a job (or a worker meanwhile) may queue
  // more, and those still run in this pass.
  const std::shared_ptr<Queue> queue = HeldWorldState<Queue>();
  for (;;) {
    Job job;
    {
      std::lock_guard<std::mutex> lock(queue->_jobsLock);
      if (queue->jobs.empty()) return;
      job = std::move(queue->jobs.front());
      queue->jobs.pop_front();
    }
    job();
  }
}

size_t MainThreadDispatcher::PendingJobs() {
  const std::shared_ptr<Queue> queue = HeldWorldState<Queue>();
  std::lock_guard<std::mutex> lock(queue->_jobsLock);
  return queue->jobs.size();
}

void MainThreadDispatcher::Awake() { _dispatcher() = engine::Ref<MainThreadDispatcher>(this); }

void MainThreadDispatcher::Update() { RunJobs(); }

}  // namespace Vantile
