#include "game/persistence/MainThreadDispatcher.h"

namespace Vantile {

void MainThreadDispatcher::AddJob(Job /*newJob*/) {
  // not built yet
}

void MainThreadDispatcher::RunJobs() {
  // not built yet
}

size_t MainThreadDispatcher::PendingJobs() {
  // not built yet
  return 0;
}

void MainThreadDispatcher::Awake() {
  // not built yet
}

void MainThreadDispatcher::Update() {
  // not built yet
}

}  // namespace Vantile
