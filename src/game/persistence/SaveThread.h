#pragma once
// A worker that writes one record to one file on its own thread, in request order with the other
// saves and deletions of that file. It reports its start and end to analytics from its thread.
// The worker owns its state and detaches; nothing waits for it.
#include <cstdint>
#include <memory>
#include <string>

#include "game/persistence/LevelStateProps.h"

namespace Vantile {

class SaveThread : public std::enable_shared_from_this<SaveThread> {
 public:
  // Starts the thread at once. The record is copied before the thread starts.
  static std::shared_ptr<SaveThread> Start(LevelStateProps data, std::string path);

  const std::string& savePath() const { return _savePath; }

 private:
  SaveThread(LevelStateProps data, std::string path, uint64_t ticket);
  void Run();

  LevelStateProps _levelStateProps;
  std::string _savePath;
  uint64_t _ticket = 0;
};

}  // namespace Vantile
