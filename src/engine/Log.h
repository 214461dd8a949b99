#pragma once
// The game's log: information, warning and error lines go to standard error, to an optional log
// file and to the crash reporter's ring of recent lines, which is written out on a crash or quit.
// Listeners (the headless driver's dump) see every line as it is written. Safe from any thread.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Listener = std::function<void(LogLevel, const std::string&)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Lines also go to this file (appended); an empty path stops file logging.
  static void SetLogFile(const std::string& path);
  // Where the crash reporter's ring is written by WriteCrashLog (on quit or a fatal signal).
  static void SetCrashLogFile(const std::string& path);
  static void WriteCrashLog();
  // Installs handlers that write the crash log on SIGSEGV, SIGABRT, SIGFPE and SIGILL.
  static void InstallCrashHandler();
  // The crash reporter's recent lines, oldest first (at most RingSize).
  static std::vector<std::string> RecentLines();
  static constexpr size_t RingSize = 256;

  // Standard error output is on by default; tests and the headless driver may quiet it.
  static void SetEchoToStderr(bool echo);
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
  static int ErrorCount();
};

}  // namespace engine
