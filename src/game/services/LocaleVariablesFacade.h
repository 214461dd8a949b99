#pragma once
// The two numbers that localized texts can embed: the level the gameplay screen shows
// ("current-level") and the level a replay starts from, which the score panel shows
// ("retry-level"). Texts read them through Format when they are put on screen.
#include <string>
#include <string_view>

namespace Vantile::Localization {

class LocaleVariablesFacade {
 public:
  static void UpdateCurrentLevel(int newValue) { _currentLevel = newValue; }
  static void UpdateRetryLevel(int newValue) { _retryLevel = newValue; }
  static int CurrentLevel() { return _currentLevel; }
  static int RetryLevel() { return _retryLevel; }

  // `text` with every "{current-level}" and "{retry-level}" replaced by the variable's value.
  static std::string Format(std::string_view text);

 private:
  static inline int _currentLevel = 1;
  static inline int _retryLevel = 1;
};

}  // namespace Vantile::Localization
