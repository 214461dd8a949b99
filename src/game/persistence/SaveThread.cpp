#include "game/persistence/SaveThread.h"

namespace Vantile {

std::shared_ptr<SaveThread> SaveThread::Start(LevelStateProps /*data*/, std::string /*path*/) {
  // not built yet
  return {};
}

SaveThread::SaveThread(LevelStateProps /*data*/, std::string /*path*/, uint64_t /*ticket*/) {
  // not built yet
}

void SaveThread::Run() {
  // not built yet
}

}  // namespace Vantile
