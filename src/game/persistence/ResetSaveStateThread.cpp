/*
 * Deletes one save file on a worker, taking its turn among the other jobs on the same path. Start
 * takes the ticket on the calling thread and Run waits for that turn, deletes and gives it up.
 */
#include "game/persistence/ResetSaveStateThread.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "game/base/Logging.h"
#include "game/persistence/FileTurnstile.h"
#include "game/persistence/WorkerCount.h"

namespace Vantile::Util {

std::shared_ptr<ResetSaveStateThread> ResetSaveStateThread::Create(std::string gameSavePath) {
  return std::shared_ptr<ResetSaveStateThread>(new ResetSaveStateThread(std::move(gameSavePath)));
}

void ResetSaveStateThread::Start() {
  // The place in the file's order is the moment of the start call.
  const uint64_t ticket = FileTurnstile::TakeTicket(_gameSavePath);
  auto self = shared_from_this();
  // If no worker starts, the ticket is finished here; otherwise every later ticket for the path
  // would wait for ever.
  if (!WorkerCount::Launch([self, ticket] { self->Run(ticket); })) FileTurnstile::FinishTurn(_gameSavePath, ticket);
}

ResetSaveStateThread::ResetSaveStateThread(std::string gameSavePath) : _gameSavePath(std::move(gameSavePath)) {}

void ResetSaveStateThread::Run(uint64_t ticket) {
  FileTurnstile::WaitForTurn(_gameSavePath, ticket);
  std::error_code ec;
  // A missing file leaves ec clear and logs nothing, as does one that vanishes between the two
  // calls.
  if (std::filesystem::exists(_gameSavePath, ec) && !std::filesystem::remove(_gameSavePath, ec) && ec)
    Logging::LogError("[SAVE] Could not delete the saved game " + _gameSavePath + ": " + ec.message());
  else if (ec)
    Logging::LogError("[SAVE] Could not check the saved game " + _gameSavePath + ": " + ec.message());
  FileTurnstile::FinishTurn(_gameSavePath, ticket);
}

}  // namespace Vantile::Util
