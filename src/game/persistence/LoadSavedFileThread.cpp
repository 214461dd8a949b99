/*
 * Brings one save file from the disk to the main thread. Start launches Run on a worker, which
 * reads the file with kMaxFileBytes as its limit, parses it and queues the callback together with
 * the record. A path that is empty, missing, refused or damaged still leads to the callback, with
 * a record of default values, so the caller has a single way to go on.
 */
#include "game/persistence/LoadSavedFileThread.h"

#include <utility>

#include "engine/DataFile.h"
#include "game/base/Logging.h"
#include "game/board/GridManagerScript.h"
#include "game/persistence/MainThreadDispatcher.h"
#include "game/persistence/WorkerCount.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GameEvents.h"

namespace Vantile::Util {

namespace {

// The board mode is read when the job runs, as every report of the loading does.
void ReportLoading(bool started) {
  const bool hex = GridManagerScript::IsHexGrid();
  if (started)
    AnalyticsManager::SendEvent(hex ? GameEvents::hex_loading_started : GameEvents::blocks_loading_started);
  else
    AnalyticsManager::SendEvent(hex ? GameEvents::hex_loading_finished : GameEvents::blocks_loading_finished);
}

}  // namespace

std::shared_ptr<LoadSavedFileThread> LoadSavedFileThread::Start(std::string savePath,
                                                                Callback savedFileLoadedCallback) {
  std::shared_ptr<LoadSavedFileThread> reader(
      new LoadSavedFileThread(std::move(savePath), std::move(savedFileLoadedCallback)));
  // The lambda holds its own reference, so the reader lives until Run has ended even if the caller
  // drops the returned pointer.
  WorkerCount::Launch([reader] { reader->Run(); });
  return reader;
}

LoadSavedFileThread::LoadSavedFileThread(std::string savePath_, Callback callback)
    : savePath(std::move(savePath_)), savedFileLoadedCallback(std::move(callback)) {}

void LoadSavedFileThread::Run() {
  bool onDisk = false;
  if (!savePath.empty()) {
    const engine::DataFile::Contents file = engine::DataFile::Read(savePath, LevelStateProps::kMaxFileBytes);
    using Status = engine::DataFile::Status;
    // Set from the read alone: a file that was read but does not parse still counts as being on
    // disk.
    onDisk = file.status == Status::Read;
    if (file.status == Status::Refused) {
      Logging::LogWarning("[SAVE] The saved game " + savePath + " " + file.why + "; it is left alone and a new game starts");
    } else if (file.status == Status::Failed) {
      Logging::LogWarning("[SAVE] Could not read the saved game " + savePath + " (" + file.why + "); starting a new game");
    } else if (onDisk) {
      MainThreadDispatcher::AddJob([] { ReportLoading(true); });
      MainThreadDispatcher::AddJob([] { ReportLoading(false); });
      savedLevelStateProps = LevelStateProps::FromJson(file.text, true);
      if (!savedLevelStateProps)
        Logging::LogWarning("[SAVE] The saved game " + savePath + " is damaged; starting a new game");
    }
  }
  // The record is copied into the job: the main thread sees it only once this worker is done.
  LevelStateProps props = savedLevelStateProps.value_or(LevelStateProps{});
  // The job captures copies and not this reader, so it can run after the worker is gone. It is
  // mutable so that its copy of the record can be moved into the callback.
  Callback callback = savedFileLoadedCallback;
  MainThreadDispatcher::AddJob([callback, props, onDisk]() mutable {
    if (callback) callback(std::move(props), onDisk);
  });
}

}  // namespace Vantile::Util
