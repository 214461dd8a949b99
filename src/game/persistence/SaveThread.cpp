#include "game/persistence/SaveThread.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "game/board/GridManagerScript.h"
#include "game/persistence/FileTurnstile.h"
#include "game/persistence/WorkerCount.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GameEvents.h"
#include "game/services/Logging.h"

namespace Vantile {

namespace {

std::string ErrnoText() { return std::strerror(errno); }

// Writes the whole of `text` to a new file beside `path`, puts it on the disk and renames it over
// `path`. The rename replaces the old file in one step, so a crash or a failed write at any moment
// leaves either the old record or the new one, never a part of one. On failure the old file is
// untouched, the temporary one removed, and the reason returned.
std::string WriteReplacing(const std::string& path, std::string_view text) {
  const std::string temporary = path + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot create " + temporary + ": " + ErrnoText();
  std::string failure;
  for (size_t written = 0; written < text.size() && failure.empty();) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      failure = "cannot write " + temporary + ": " + ErrnoText();
    else
      written += static_cast<size_t>(n);
  }
  if (failure.empty() && ::fsync(fd) != 0) failure = "cannot flush " + temporary + ": " + ErrnoText();
  if (::close(fd) != 0 && failure.empty()) failure = "cannot close " + temporary + ": " + ErrnoText();
  std::error_code ec;
  if (failure.empty()) {
    std::filesystem::rename(temporary, path, ec);
    if (ec) failure = "cannot replace " + path + ": " + ec.message();
  }
  if (!failure.empty()) {
    std::filesystem::remove(temporary, ec);
    return failure;
  }
  // The new name reaches the disk with the folder; a failure here leaves a complete file either way.
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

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
  const std::string failure = WriteReplacing(_savePath, _levelStateProps.ToJson());
  if (!failure.empty()) {
    Logging::LogError("[SAVE] Could not save the game: " + failure);
    return;
  }
  AnalyticsManager::SendEvent(GridManagerScript::IsHexGrid() ? GameEvents::hex_saving_finished
                                                             : GameEvents::blocks_saving_finished);
}

}  // namespace Vantile
