#include "game/persistence/SaveThread.h"

#include <utility>

#include "engine/DataFile.h"
#include "game/base/Logging.h"
#include "game/board/GridManagerScript.h"
#include "game/persistence/FileTurnstile.h"
#include "game/persistence/WorkerCount.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GameEvents.h"

namespace Vantile {

namespace {

// Ends the worker's turn on the file however its body ends, so later saves and deletions go on.
struct TurnGuard {
  const std::string& path;
  uint64_t ticket;
  ~TurnGuard() { Util::FileTurnstile::FinishTurn(path, ticket); }
};

}  // namespace

std::shared_ptr<SaveThread> SaveThread::Start(LevelStateProps data, std::string path) {
  // The ticket is taken now, on the requesting thread: that fixes this save's place in the order.
  const uint64_t ticket = Util::FileTurnstile::TakeTicket(path);
  std::shared_ptr<SaveThread> save(new SaveThread(std::move(data), std::move(path), ticket));
  if (!Util::WorkerCount::Launch([save] { save->Run(); }))
    Util::FileTurnstile::FinishTurn(save->_savePath, ticket);
  return save;
}

SaveThread::SaveThread(LevelStateProps data, std::string path, uint64_t ticket)
    : _levelStateProps(std::move(data)), _savePath(std::move(path)), _ticket(ticket) {}

void SaveThread::Run() {
  Util::FileTurnstile::WaitForTurn(_savePath, _ticket);
  TurnGuard turn{_savePath, _ticket};
  AnalyticsManager::SendEvent(GridManagerScript::IsHexGrid() ? GameEvents::hex_saving_started
                                                             : GameEvents::blocks_saving_started);
  // Written under a fresh name and renamed over the old file: a crash or a failed write at any
  // moment leaves either the old record or the new one, never a part of one.
  const std::string failure = engine::DataFile::WriteReplacing(_savePath, _levelStateProps.ToJson());
  if (!failure.empty()) {
    Logging::LogError("[SAVE] Could not save the game: " + failure);
    return;
  }
  AnalyticsManager::SendEvent(GridManagerScript::IsHexGrid() ? GameEvents::hex_saving_finished
                                                             : GameEvents::blocks_saving_finished);
}

}  // namespace Vantile
