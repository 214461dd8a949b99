#pragma once
// The level table of both board kinds, and the rows beyond it: a level past the last row needs
// the default points, has no file and no message.
#include <optional>
#include <vector>

#include "game/pieces/LevelConfig.h"

namespace Vantile {

class LevelsConfig {
 public:
  const std::vector<LevelConfig>& GetLevelsConfiguration(bool hex) const { return hex ? HexLevels : BlocksLevels; }
  std::optional<LevelConfig> GetLevelConfigOrNullByIndex(int index, bool hex) const;
  // The row at `index` (0-based), or a generated row for level index + 1 past the table.
  LevelConfig GetLevelConfigOrCreateDefault(int index, bool hex) const;
  // The last row whose running total is within `score`; the first row when even it is beyond.
  LevelConfig GetLevelConfigByScore(int score, bool hex) const;
  LevelConfig GenerateDefaultConfigForLevelNumber(int levelNumber, bool hex) const;

  std::vector<LevelConfig> BlocksLevels;
  std::vector<LevelConfig> HexLevels;
  int _defaultLevelPoints = 500;
};

}  // namespace Vantile
