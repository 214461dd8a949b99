// Feeds arbitrary bytes to the reader of the game services settings (Config/GameServices: the
// leaderboard id and the achievements). Any text must give settings or none, never a crash; every
// achievement kept has a text id and a positive whole score to unlock at.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "game/services/GameServicesConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::Log::SetEchoToStderr(false), true);
  (void)quiet;
  std::string leaderboard = "left over";
  std::vector<Vantile::Achivements> achievements(1);
  const bool read = Vantile::GameServicesConfig::Parse(std::string(reinterpret_cast<const char*>(data), size),
                                                       leaderboard, achievements);
  if (!read && (!leaderboard.empty() || !achievements.empty())) std::abort();
  for (const auto& a : achievements)
    if (a.achivementId.empty() || a.unlockPoints <= 0) std::abort();
  return 0;
}
