#include "game/pieces/LevelsConfig.h"

namespace Vantile {

std::optional<LevelConfig> LevelsConfig::GetLevelConfigOrNullByIndex(int index, bool hex) const {
  const std::vector<LevelConfig>& rows = GetLevelsConfiguration(hex);
  if (index < 0 || index >= static_cast<int>(rows.size())) return std::nullopt;
  return rows[static_cast<size_t>(index)];
}

LevelConfig LevelsConfig::GetLevelConfigOrCreateDefault(int index, bool hex) const {
  if (std::optional<LevelConfig> row = GetLevelConfigOrNullByIndex(index, hex)) return *row;
  return GenerateDefaultConfigForLevelNumber(index + 1, hex);
}

LevelConfig LevelsConfig::GetLevelConfigByScore(int score, bool hex) const {
  const std::vector<LevelConfig>& rows = GetLevelsConfiguration(hex);
  if (rows.empty()) {
    // Without a table every level is generated, each one the default points beyond the last.
    const int level = _defaultLevelPoints > 0 ? score / _defaultLevelPoints : 0;
    return GenerateDefaultConfigForLevelNumber(level > 1 ? level : 1, hex);
  }
  const LevelConfig* reached = &rows.front();
  for (const LevelConfig& row : rows) {
    if (row.TotalRequiredPoints > score) break;
    reached = &row;
  }
  return *reached;
}

LevelConfig LevelsConfig::GenerateDefaultConfigForLevelNumber(int levelNumber, bool hex) const {
  const std::vector<LevelConfig>& rows = GetLevelsConfiguration(hex);
  const int lastLevel = rows.empty() ? 0 : rows.back().Level;
  const int lastTotal = rows.empty() ? 0 : rows.back().TotalRequiredPoints;
  LevelConfig row;
  row.Level = levelNumber;
  row.Points = _defaultLevelPoints;
  row.TotalRequiredPoints = lastTotal + (levelNumber - lastLevel) * _defaultLevelPoints;
  return row;
}

}  // namespace Vantile
