#pragma once
// The two numbers that localized texts can embed: the level the gameplay screen shows
// ("current-level") and the level a replay starts from, which the score panel shows
// ("retry-level"). A text bound here is formatted again whenever either changes, so code sets the
// number and never writes the label itself.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "game/WorldState.h"

namespace engine {
class Text;
}

namespace Vantile::Localization {

class LocaleVariablesFacade {
 public:
  static void UpdateCurrentLevel(int newValue);
  static void UpdateRetryLevel(int newValue);
  static int CurrentLevel() { return perWorld()._currentLevel; }
  static int RetryLevel() { return perWorld()._retryLevel; }

  // `text` with every "{current-level}" and "{retry-level}" replaced by the variable's value.
  static std::string Format(std::string_view text);
  // Shows the "UI" entry `key` on `text` with the variables filled in, now and after every change
  // (looked up again each time, in the language selected then). Gone texts are dropped.
  static void Bind(engine::Text* text, std::string key);

 private:
  static void Refresh();

  struct PerWorld {
    int _currentLevel = 1;
    int _retryLevel = 1;
    std::vector<std::pair<engine::Ref<engine::Text>, std::string>> _bound;
  };
  static PerWorld& perWorld() { return Vantile::WorldState<PerWorld>(); }
};

}  // namespace Vantile::Localization
