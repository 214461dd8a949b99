#include "driver/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/DataFile.h"
#include "engine/Log.h"

namespace driver {

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool DataFolderLock::Take(const std::string& folder, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string path = folder + "/" + kFileName;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    // A read-only folder, say: the game still runs, on what it can read.
    engine::Log::Warning("Could not make the lock file '" + path + "' (" + std::strerror(errno) +
                         "); another run of the game on this folder would not be noticed");
    return true;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK) {
      error = "Another run of the game is using the data folder '" + folder + "'; close it first";
      return false;
    }
    engine::Log::Warning("Could not lock the data folder '" + folder + "' (" + std::strerror(why) + ")");
    return true;
  }
  fd_ = fd;
  // No other run writes here now: what a killed run left half-written can go.
  engine::DataFile::RemoveStaleTemporaries(folder);
  return true;
}

}  // namespace driver
