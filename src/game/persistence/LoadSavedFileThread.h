#pragma once
// A worker that reads and parses one save file on its own thread and hands the record to the main
// thread through the job queue: the parsed record, or a new one when the file is missing, cannot
// be read or does not parse. Anything but a regular file of a sane size (a FIFO, a link out of
// the folder, a huge file) is left alone with a log line. Starts at once on creation.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/persistence/LevelStateProps.h"

namespace Vantile::Util {

class LoadSavedFileThread : public std::enable_shared_from_this<LoadSavedFileThread> {
 public:
  // Runs on the main thread (queued). `onDisk`: a saved-game file was there and read (whether or
  // not it parsed), which says that this board was played before.
  using Callback = std::function<void(LevelStateProps props, bool onDisk)>;

  static std::shared_ptr<LoadSavedFileThread> Start(std::string savePath, Callback savedFileLoadedCallback);

 private:
  LoadSavedFileThread(std::string savePath, Callback callback);
  void Run();

  std::string savePath;
  Callback savedFileLoadedCallback;
  std::optional<LevelStateProps> savedLevelStateProps;
};

}  // namespace Vantile::Util
