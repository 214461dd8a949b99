#include "game/persistence/LoadSavedFileThread.h"

namespace Vantile::Util {

std::shared_ptr<LoadSavedFileThread> LoadSavedFileThread::Start(
    std::string /*savePath*/, Callback /*savedFileLoadedCallback*/) {
  // not built yet
  return {};
}

LoadSavedFileThread::LoadSavedFileThread(std::string /*savePath*/, Callback /*callback*/) {
  // not built yet
}

void LoadSavedFileThread::Run() {
  // not built yet
}

}  // namespace Vantile::Util
