#include "game/persistence/ResetSaveStateThread.h"

namespace Vantile::Util {

std::shared_ptr<ResetSaveStateThread> ResetSaveStateThread::Create(std::string /*gameSavePath*/) {
  // not built yet
  return {};
}

void ResetSaveStateThread::Start() {
  // not built yet
}

ResetSaveStateThread::ResetSaveStateThread(std::string /*gameSavePath*/) {
  // not built yet
}

void ResetSaveStateThread::Run(uint64_t /*ticket*/) {
  // not built yet
}

}  // namespace Vantile::Util
