#include "game/persistence/LevelStateProps.h"

namespace Vantile {

std::string LevelStateProps::ToJson() const {
  // not built yet
  return {};
}

std::optional<LevelStateProps> LevelStateProps::FromJson(std::string_view /*text*/) {
  // not built yet
  return {};
}

}  // namespace Vantile
