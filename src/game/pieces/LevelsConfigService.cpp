/*
 * Turns the level table's JSON text into a LevelsConfig. The text is parsed first, then each board
 * kind's list is read row by row, and the numbers and totals are filled in once a list is
 * complete. One bad row makes the whole table none, so a caller never gets half a table. Nothing
 * is kept between calls.
 */
#include "game/pieces/LevelsConfigService.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Resources.h"
#include "game/base/Logging.h"

namespace Vantile {
namespace {

using nlohmann::json;

// One row; false when a field has the wrong type or the points are not a positive number.
bool ReadRow(const json& value, LevelConfig& row) {
  if (!value.is_object()) return false;
  const auto points = value.find("Points");
  // Points is required and must be written as an integer: 500.0 or "500" spoils the row.
  if (points == value.end() || !points->is_number_integer()) return false;
  const auto count = points->get<long long>();
  // Read as 64 bits and limited before the cast, so the value always fits an int.
  if (count <= 0 || count > 1000000000) return false;
  row.Points = static_cast<int>(count);
  // A null counts as absent here and for Messages. The row then keeps an empty UUID, which means a
  // level without a file.
  if (const auto uuid = value.find("UUID"); uuid != value.end() && !uuid->is_null()) {
    if (!uuid->is_string()) return false;
    row.UUID = uuid->get<std::string>();
  }
  if (const auto messages = value.find("Messages"); messages != value.end() && !messages->is_null()) {
    if (!messages->is_array()) return false;
    for (const json& message : *messages) {
      if (!message.is_string()) return false;
      row.Messages.push_back(message.get<std::string>());
    }
  }
  return true;
}

// A missing list is an empty one; a list of the wrong shape spoils the table.
bool ReadList(const json& root, const char* key, std::vector<LevelConfig>& list) {
  const auto found = root.find(key);
  if (found == root.end() || found->is_null()) return true;
  if (!found->is_array()) return false;
  for (const json& value : *found) {
    LevelConfig row;
    if (!ReadRow(value, row)) return false;
    list.push_back(std::move(row));
  }
  LevelsConfigService::SetConfigLevelsIndexes(list);
  LevelsConfigService::SetConfigLevelsTotalScore(list);
  return true;
}

}  // namespace

std::optional<LevelsConfig> LevelsConfigService::GetLevelsConfig() const {
  const std::optional<std::string> text = engine::Resources::LoadText(levelsConfigPath);
  if (!text) return std::nullopt;
  return ParseLevelsConfig(*text);
}

std::optional<LevelsConfig> LevelsConfigService::ParseLevelsConfig(std::string_view text) {
  // The false turns exceptions off: text that is not JSON gives a discarded value, tested below.
  const json root = json::parse(text, nullptr, false);
  LevelsConfig config;
  if (root.is_discarded() || !root.is_object() || !ReadList(root, "BlocksLevels", config.BlocksLevels) ||
      !ReadList(root, "HexLevels", config.HexLevels)) {
    Logging::LogError("Failed to parse levels scores json");
    return std::nullopt;
  }
  return config;
}

void LevelsConfigService::SetConfigLevelsIndexes(std::vector<LevelConfig>& list) {
  for (size_t i = 0; i < list.size(); ++i) list[i].Level = static_cast<int>(i) + 1;
}

// Each total includes its own row: points of 500, 700 and 900 give 500, 1200 and 2100. As points
// are positive, totals never fall, which GetLevelConfigByScore needs because it stops at the first
// total beyond the score.
void LevelsConfigService::SetConfigLevelsTotalScore(std::vector<LevelConfig>& list) {
  long long total = 0;
  for (LevelConfig& row : list) {
    total += row.Points;
    // A table long enough to overflow would be absurd; hold the totals at the largest int.
    row.TotalRequiredPoints = static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max()));
  }
}

}  // namespace Vantile
