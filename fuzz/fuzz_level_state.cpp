// Feeds arbitrary bytes to the saved-game record reader. It must turn any text into a record or
// none, never crash, and a record it accepts must come back the same after being written again,
// or a restored game would drift with every save.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/Log.h"
#include "game/persistence/LevelStateProps.h"

namespace {

bool Same(const Vantile::LevelStateProps& a, const Vantile::LevelStateProps& b) {
  return a.gameInProgress == b.gameInProgress && a.score == b.score &&
         a.levelScoreProgress == b.levelScoreProgress && a.levelNumber == b.levelNumber &&
         a.currentShapes == b.currentShapes && a.fittingGridPos == b.fittingGridPos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::Log::SetEchoToStderr(false), true);
  (void)quiet;
  using Vantile::LevelStateProps;
  const auto props = LevelStateProps::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!props) return 0;
  const auto again = LevelStateProps::FromJson(props->ToJson());
  if (!again || !Same(*props, *again)) std::abort();
  return 0;
}
