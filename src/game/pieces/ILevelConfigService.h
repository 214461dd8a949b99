#pragma once
// Where the level manager gets its level table from (the asset table in the game, any table in
// tests).
#include <optional>

#include "game/pieces/LevelsConfig.h"

namespace Vantile {

class ILevelConfigService {
 public:
  virtual ~ILevelConfigService() = default;
  // The table, or none when it is missing or unreadable.
  virtual std::optional<LevelsConfig> GetLevelsConfig() const = 0;
};

}  // namespace Vantile
