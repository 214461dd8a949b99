#include "game/persistence/CheckFilePathThread.h"

namespace Vantile::Util {

std::shared_ptr<CheckFilePathThread> CheckFilePathThread::Create(
    Result /*checkFilePathThreadResult*/) {
  // not built yet
  return {};
}

std::shared_ptr<CheckFilePathThread> CheckFilePathThread::Create(
    Result /*checkFilePathThreadResult*/, std::string /*blocksPath*/, std::string /*hexPath*/) {
  // not built yet
  return {};
}

void CheckFilePathThread::Start() {
  // not built yet
}

CheckFilePathThread::CheckFilePathThread(Result /*result*/, std::string /*blocksPath*/,
                                         std::string /*hexPath*/) {
  // not built yet
}

void CheckFilePathThread::Run() {
  // not built yet
}

}  // namespace Vantile::Util
