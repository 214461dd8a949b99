#pragma once
// The leaderboard kept on this device: the ten best scores of each board kind with their level and
// date, and every achievement with its progress. Filled from the stored lists each time it opens.
#include <array>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "game/EngineForward.h"
#include "game/SceneAccess.h"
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

 protected:
  void OnDestroy() override;

 private:
  friend class Vantile::Scene::SceneSetup;
  struct ScoreRow {
    engine::Ref<engine::Text> rank, score, level, date;
  };
  struct AchievementRow {
    std::string achivementId;
    int unlockPoints = 0;
    engine::Ref<engine::Text> name, percent;
    engine::Ref<engine::Image> fill;
  };
  // Set in the scene: index 0 the blocks list, 1 the hex list.
  std::array<std::vector<ScoreRow>, 2> _scoreRows;
  std::array<engine::Ref<engine::Text>, 2> _emptyTexts;
  std::vector<AchievementRow> _achievementRows;
  std::string _levelFormat = "Level {level}";
  std::string _achievementFormat = "Score {points} points";
};

}  // namespace Vantile::UI
