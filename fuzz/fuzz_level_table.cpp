// Feeds arbitrary bytes to the level table reader, then asks the table what a game asks of it:
// the rows and the generated levels past them, and the level of a score. Any text must give a
// table or none, never a crash or an overflow, and a table's levels must count up from 1 with
// running totals that never fall, or the level bar would run backwards.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "game/pieces/LevelsConfigService.h"

namespace {

void Ask(const Vantile::LevelsConfig& table, bool hex) {
  const int rows = static_cast<int>(table.GetLevelsConfiguration(hex).size());
  int lastTotal = 0;
  // The rows, the first levels past them and the level a damaged save's largest number asks for.
  std::vector<int> indexes;
  for (int index = 0; index <= rows + 2; ++index) indexes.push_back(index);
  indexes.push_back(INT_MAX - 1);
  for (int index : indexes) {
    const Vantile::LevelConfig row = table.GetLevelConfigOrCreateDefault(index, hex);
    if (row.Level != index + 1 || row.Points <= 0 || row.TotalRequiredPoints < lastTotal) std::abort();
    lastTotal = row.TotalRequiredPoints;
  }
  for (int score : {0, 1, lastTotal, INT_MAX}) {
    const Vantile::LevelConfig reached = table.GetLevelConfigByScore(score, hex);
    if (reached.Level < 1) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::Log::SetEchoToStderr(false), true);
  (void)quiet;
  const auto table =
      Vantile::LevelsConfigService::ParseLevelsConfig(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!table) return 0;
  Ask(*table, false);
  Ask(*table, true);
  return 0;
}
