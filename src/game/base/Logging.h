#pragma once
// The game's log wrapper: every line goes to the engine log at its level and to the crash
// reporter's ring of recent lines, so crash reports carry the recent history. Safe from any thread.
#include <string_view>

namespace Vantile {

class Logging {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
};

}  // namespace Vantile
