/*
 * Sends each message to a bounded in-memory ring, optionally stderr and a file, and then to
 * listeners. All of it shares one state object guarded by a mutex, apart from the crash path,
 * which is also kept in a plain buffer. On a fatal signal the handler dumps the ring to that path,
 * so a crash log needs both SetCrashLogFile and InstallCrashHandler called beforehand.
 */
#include "engine/Log.h"

#include <csignal>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <unistd.h>
#include <fcntl.h>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::deque<std::string> ring;
  std::ofstream file;
  std::string crashPath;
  bool echo = true;
  int nextListener = 1;
  std::map<int, Log::Listener> listeners;
  int errors = 0;
};

LogState& State() {
  static LogState* state = new LogState();  // never destroyed: logging works during static teardown
  return *state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

// Fixed buffer filled on every change of the crash path so the signal handler never allocates.
char g_crashPathBuffer[4096] = {0};

void CrashSignalHandler(int sig) {
  Log::WriteCrashLog();
  // Restoring the default action before raising again lets the process still end by the original
  // signal, instead of re-entering this handler.
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
  std::string line(message);
  std::map<int, Listener> listeners;
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (level == LogLevel::Error) ++s.errors;
    s.ring.push_back(std::string("[") + LevelName(level) + "] " + line);
    // Trimming after the push keeps the newest RingSize lines.
    if (s.ring.size() > RingSize) s.ring.pop_front();
    if (s.echo) std::cerr << "[" << LevelName(level) << "] " << line << '\n';
    if (s.file.is_open()) {
      s.file << "[" << LevelName(level) << "] " << line << '\n';
      // Flushed per line so that the lines before a crash are already out of the stream's buffer.
      s.file.flush();
    }
    listeners = s.listeners;
  }
  // Runs on a copy with the lock released, because a listener that logs or removes itself would
  // otherwise block on the mutex this thread holds. A listener removed meanwhile may still get
  // this line.
  for (auto& [id, listener] : listeners) listener(level, line);
}

void Log::SetLogFile(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
  // Appends to an existing file; an empty path just ends file logging.
  if (!path.empty()) s.file.open(path, std::ios::app);
}

void Log::SetCrashLogFile(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.crashPath = path;
  // Cuts paths longer than 4095 characters. An empty path leaves a zero first byte, which makes
  // WriteCrashLog return at once.
  std::snprintf(g_crashPathBuffer, sizeof g_crashPathBuffer, "%s", path.c_str());
}

void Log::WriteCrashLog() {
  // Called from a signal handler too: plain POSIX writes, no locks taken when crashing.
  if (g_crashPathBuffer[0] == '\0') return;
  // Truncation means each crash log replaces the one before.
  int fd = ::open(g_crashPathBuffer, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  auto& s = State();
  // Another thread may be logging: hold the lock when it is free, but never wait for it (the
  // crash may have happened while it was held).
  std::unique_lock lock(s.mutex, std::try_to_lock);
  for (const auto& line : s.ring) {
    if (::write(fd, line.data(), line.size()) < 0 || ::write(fd, "\n", 1) < 0) break;
  }
  ::close(fd);
}

void Log::InstallCrashHandler() {
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL}) std::signal(sig, CrashSignalHandler);
}

std::vector<std::string> Log::RecentLines() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return {s.ring.begin(), s.ring.end()};
}

void Log::SetEchoToStderr(bool echo) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

int Log::AddListener(Listener listener) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Ids count up from 1 and are not reused, so a stale id cannot remove a later listener.
  int id = s.nextListener++;
  s.listeners[id] = std::move(listener);
  return id;
}

void Log::RemoveListener(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.listeners.erase(id);
}

int Log::ErrorCount() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.errors;
}

}  // namespace engine
