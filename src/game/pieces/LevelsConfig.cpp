#include "game/pieces/LevelsConfig.h"

#include <algorithm>
#include <limits>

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
  // Held at the largest int, as the table's own totals are: a table that reaches it, or a level
  // number as large as a damaged save can hold, must not wrap round to a negative total.
  const long long total = lastTotal + static_cast<long long>(levelNumber - lastLevel) * _defaultLevelPoints;
  row.TotalRequiredPoints = static_cast<int>(
      std::clamp<long long>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  return row;
}

}  // namespace Vantile
