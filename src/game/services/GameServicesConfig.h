#pragma once
// The identifiers of the leaderboard and of the achievements, kept in the assets as settings
// ("Config/GameServices"). Read once; a missing or broken file is logged and gives none.
#include <string>
#include <vector>

#include "game/services/Achivements.h"

namespace Vantile {

class GameServicesConfig {
 public:
  static const std::string& LeaderboardId();
  // In the file's order; entries without a text id or a positive whole score are left out.
  static const std::vector<Achivements>& AchievementList();
  // The same from a document's text (what the two above read), for tests.
  static bool Parse(const std::string& text, std::string& leaderboardId, std::vector<Achivements>& achievements);
};

}  // namespace Vantile
