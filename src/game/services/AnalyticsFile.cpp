#include "game/services/AnalyticsFile.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/DataFile.h"
#include "game/base/Logging.h"

namespace Vantile {
namespace {

namespace fs = std::filesystem;

struct Line {
  std::string path, text;
  size_t maxBytes = 0;
};

class Writer {
 public:
  ~Writer() {
    {
      std::lock_guard lock(queueMutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Append(Line line) {
    if (synchronous_.load()) {
      Write(line);
      return;
    }
    {
      std::lock_guard lock(queueMutex_);
      queue_.push_back(std::move(line));
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
  }

  void Flush() {
    std::unique_lock lock(queueMutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
  }

  void SetSynchronous(bool on) {
    if (on) Flush();  // lines already queued keep their place before the next ones
    synchronous_.store(on);
  }

 private:
  void Run() {
    std::unique_lock lock(queueMutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and everything is written
      Line line = std::move(queue_.front());
      queue_.pop_front();
      writing_ = true;
      lock.unlock();
      Write(line);
      lock.lock();
      writing_ = false;
      if (queue_.empty()) idle_.notify_all();
    }
  }

  // One line; the file lock keeps the writer thread and synchronous callers apart.
  void Write(const Line& line) {
    bool report = false;
    std::string failure;
    {
      std::lock_guard lock(fileMutex_);
      std::error_code ec;
      if (fs::file_size(line.path, ec) >= line.maxBytes && !ec) fs::rename(line.path, line.path + ".1", ec);
      // Whole lines or none: a full disk never leaves half a line for the next one to continue.
      failure = engine::DataFile::AppendWhole(line.path, line.text);
      const bool written = failure.empty();
      // A failure is logged once, and again only after a write has worked in between.
      report = !written && !failing_;
      failing_ = !written;
    }
    // The event itself is in the log already; this says once that the file misses it and those after.
    if (report) Logging::LogWarning("[ANALYTICS] Could not write the events file (" + failure + "); events are only logged");
  }

  std::mutex queueMutex_;
  std::condition_variable wake_, idle_;
  std::deque<Line> queue_;
  bool writing_ = false;
  bool stopping_ = false;
  std::thread thread_;
  std::mutex fileMutex_;
  bool failing_ = false;
  // Until an executable asks for the writer thread (the window at real speed does).
  std::atomic<bool> synchronous_{true};
};

Writer& TheWriter() {
  static Writer writer;
  return writer;
}

}  // namespace

void AnalyticsFile::Append(std::string path, std::string line, size_t maxBytes) {
  TheWriter().Append({std::move(path), std::move(line), maxBytes});
}

void AnalyticsFile::Flush() { TheWriter().Flush(); }

void AnalyticsFile::SetSynchronous(bool synchronous) { TheWriter().SetSynchronous(synchronous); }

}  // namespace Vantile
