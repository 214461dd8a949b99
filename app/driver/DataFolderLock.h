#pragma once
// One run of the game per data folder: two runs would write the same saved games and store at
// once. The lock is an advisory lock on a file in the folder, held until the process ends (the
// system lets go of it when the process dies, however it dies).
#include <string>

namespace driver {

class DataFolderLock {
 public:
  DataFolderLock() = default;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

  static constexpr const char* kFileName = "vantile.lock";

  // Takes the lock of `folder` (made when missing). False with `error` set when another run holds
  // it; a folder where no lock can be made is not locked, and that is logged.
  bool Take(const std::string& folder, std::string& error);

 private:
  int fd_ = -1;
};

}  // namespace driver
