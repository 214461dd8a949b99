/*
 * Compares the last-write times of two save files on a worker and hands the path of the later one
 * to a callback. Create fixes the paths and the callback, Start launches Run, and Run asks
 * LastWrite about each file before it reports. The fields do not change after construction, so the
 * worker reads them without a lock.
 */
#include "game/persistence/CheckFilePathThread.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "game/persistence/SaveGameManager.h"
#include "game/persistence/WorkerCount.h"

namespace Vantile::Util {

namespace {

// The last-write time, or the smallest time when the file is not there (or cannot be read).
std::filesystem::file_time_type LastWrite(const std::string& path) {
  // The error_code overloads report failure through ec instead of throwing, so an unreadable path
  // becomes min() and simply loses the comparison.
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec) || ec) return std::filesystem::file_time_type::min();
  const auto time = std::filesystem::last_write_time(path, ec);
  return ec ? std::filesystem::file_time_type::min() : time;
}

}  // namespace

std::shared_ptr<CheckFilePathThread> CheckFilePathThread::Create(Result checkFilePathThreadResult) {
  return Create(std::move(checkFilePathThreadResult), SaveGameManager::BlocksGameSaveFilePath(),
                SaveGameManager::HexGameSaveFilePath());
}

std::shared_ptr<CheckFilePathThread> CheckFilePathThread::Create(Result checkFilePathThreadResult,
                                                                 std::string blocksPath,
                                                                 std::string hexPath) {
  return std::shared_ptr<CheckFilePathThread>(
      new CheckFilePathThread(std::move(checkFilePathThreadResult), std::move(blocksPath), std::move(hexPath)));
}

// Needs an object already owned by a shared_ptr, or shared_from_this would throw; the private
// constructor leaves Create as the way to get one.
void CheckFilePathThread::Start() {
  // The worker keeps this object alive until its check has run.
  std::shared_ptr<CheckFilePathThread> self = shared_from_this();
  WorkerCount::Launch([self] { self->Run(); });
}

CheckFilePathThread::CheckFilePathThread(Result result, std::string blocksPath, std::string hexPath)
    : checkFilePathThreadResult(std::move(result)),
      _blocksPath(std::move(blocksPath)),
      _hexPath(std::move(hexPath)) {}

void CheckFilePathThread::Run() {
  const auto none = std::filesystem::file_time_type::min();
  const auto blocksTime = LastWrite(_blocksPath);
  const auto hexTime = LastWrite(_hexPath);
  if (!checkFilePathThreadResult) return;
  // With only a blocks file, its time beats min() and blocks wins; with only a hex file, min() is
  // not greater, so the else branch reports hex.
  if (blocksTime != none || hexTime != none) {
    // Equal times go to the hex game.
    if (blocksTime > hexTime)
      checkFilePathThreadResult(_blocksPath, false);
    else
      checkFilePathThreadResult(_hexPath, true);
  } else {
    checkFilePathThreadResult("", false);
  }
}

}  // namespace Vantile::Util
