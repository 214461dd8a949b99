#pragma once
// The leaderboard kept on this device: the ten best scores of each board kind with their level and
// date, and every achievement with its progress. Filled from the stored lists each time it opens.
#include <array>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "game/EngineForward.h"
#include "game/ui/PanelBase.h"

namespace Vantile::UI {

class LeaderboardPanel : public PanelBase<LeaderboardPanel> {
 public:
  // Fills in the lists, then fades in.
  void Show() override;
  // Bound to the close button.
  void CloseClick();
  // The back key closes the panel as its close button does.
  void OnBackKey() override { CloseClick(); }
  // Reads the stored lists into the rows.
  void Refresh();

  // An achievement's progress in percent (0..100): full once reported to the platform or flagged
  // unlocked, else the best score of either board kind against its threshold.
  static int AchievementPercent(const std::string& achivementId, int unlockPoints);

  struct ScoreRow {
    engine::Ref<engine::Text> rank, score, level, date;
  };
  struct AchievementRow {
    std::string achivementId;
    int unlockPoints = 0;
    engine::Ref<engine::Text> name, percent;
    engine::Ref<engine::Image> fill;
  };
  // Index 0 the blocks list, 1 the hex list.
  struct Config {
    std::array<std::vector<ScoreRow>, 2> scoreRows;
    std::array<engine::Ref<engine::Text>, 2> emptyTexts;
    std::vector<AchievementRow> achievementRows;
    std::string levelFormat = "Level {level}";
    std::string achievementFormat = "Score {points} points";
  };
  void Configure(Config config);

 protected:
  void OnDestroy() override;

 private:
  std::array<std::vector<ScoreRow>, 2> _scoreRows;
  std::array<engine::Ref<engine::Text>, 2> _emptyTexts;
  std::vector<AchievementRow> _achievementRows;
  std::string _levelFormat = Config{}.levelFormat;
  std::string _achievementFormat = Config{}.achievementFormat;
};

}  // namespace Vantile::UI
