#pragma once
// The leaderboard and achievement progress kept on this device, standing in for the online
// game-services platform: the ten best scores of each board kind with the level reached and the
// date, and the progress reported for each achievement. All of it lives in the preference store.
#include <string>
#include <string_view>
#include <vector>

namespace Vantile {

class LocalLeaderboard {
 public:
  struct Entry {
    int score = 0;
    int level = 0;
    std::string date;  // "YYYY-MM-DD", local
    bool operator==(const Entry&) const = default;
  };

  static constexpr size_t MaxEntries = 10;
  static constexpr std::string_view KeyBlocks = "LocalLeaderboardBlocks";
  static constexpr std::string_view KeyHex = "LocalLeaderboardHex";
  static constexpr std::string_view KeyProgressPrefix = "LocalAchievementProgress.";

  // Best first; among equal scores the earlier game first. Unreadable stored entries are logged
  // and left out (the text stays stored until a new score replaces the list).
  static std::vector<Entry> BestScores(bool hex);
  // Adds a finished game when it is among the ten best (a game without points is no best score).
  // Returns whether it entered the list.
  static bool AddScore(bool hex, const Entry& entry);

  // The highest progress (0..100) reported for an achievement; 0 when none was.
  static float AchievementProgress(std::string_view achivementId);
  static void ReportAchievementProgress(std::string_view achivementId, float progress);
};

}  // namespace Vantile
