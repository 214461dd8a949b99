#pragma once
// Reads the level table from the text asset "Levels/level_scores": per board kind a list of rows
// {"UUID", "Points", "Messages"}. Level numbers and running totals are worked out from the rows'
// order, whatever the text says. A table that does not read is logged and there is no table.
#include <optional>
#include <string_view>
#include <vector>

#include "game/pieces/ILevelConfigService.h"

namespace Vantile {

class LevelsConfigService : public ILevelConfigService {
 public:
  static constexpr std::string_view levelsConfigPath = "Levels/level_scores";

  std::optional<LevelsConfig> GetLevelsConfig() const override;
  // The table in `text`, or none (logged) when it is not a table of this shape.
  static std::optional<LevelsConfig> ParseLevelsConfig(std::string_view text);
  static void SetConfigLevelsIndexes(std::vector<LevelConfig>& list);
  static void SetConfigLevelsTotalScore(std::vector<LevelConfig>& list);
};

}  // namespace Vantile
