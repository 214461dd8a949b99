/*
 * Fills prepared text rows and progress bars from the stored scores and achievement flags. Show
 * refreshes everything before the fade starts, so the panel opens with current values. Configure
 * supplies the rows and text formats, and the number of rows, not of scores, decides how much is
 * listed.
 */
#include "game/ui/LeaderboardPanel.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "game/base/GameData.h"
#include "game/pieces/ScoreManagerScript.h"
#include "game/services/LocalLeaderboard.h"

namespace Vantile::UI {
namespace {

std::string Replace(std::string text, std::string_view name, const std::string& value) {
  const std::string token = "{" + std::string(name) + "}";
  // The search resumes behind the inserted value, so a value that itself contains the token is not
  // replaced again and the loop ends.
  for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
    text.replace(at, token.size(), value);
  return text;
}

void SetText(const engine::Ref<engine::Text>& target, const std::string& text) {
  if (engine::Text* t = target.Get()) t->text = text;
}

}  // namespace

void LeaderboardPanel::Configure(Config config) {
  _scoreRows = std::move(config.scoreRows);
  _emptyTexts = std::move(config.emptyTexts);
  _achievementRows = std::move(config.achievementRows);
  _levelFormat = std::move(config.levelFormat);
  _achievementFormat = std::move(config.achievementFormat);
}

void LeaderboardPanel::Show() {
  Refresh();
  PanelBase::Show();
}

void LeaderboardPanel::CloseClick() { Hide(); }

// Stops fades on the pivot so that none runs on after the panel is destroyed.
void LeaderboardPanel::OnDestroy() { PanelFader::KillTweens(_pivot); }

int LeaderboardPanel::AchievementPercent(const std::string& achivementId, int unlockPoints) {
  // Read only: showing the progress must not create the flag (the achievements' start does that).
  if (LocalLeaderboard::AchievementProgress(achivementId) >= 100.0f || engine::PlayerPrefs::GetInt(achivementId, 0) != 0)
    return 100;
  // A threshold of zero or less counts as reached, which also keeps the division below from
  // dividing by zero.
  if (unlockPoints <= 0) return 100;
  const int best = std::max(GameData::ReadStoredScore(ScoreManagerScript::KeyHighScoreSquare),
                            GameData::ReadStoredScore(ScoreManagerScript::KeyHighScoreHex));
  // Widened before multiplying, since a best above 21,474,836 times 100 would overflow a 32-bit
  // int. The division rounds down, so 999 of 1000 gives 99 and 100 appears only once the threshold
  // is met.
  return static_cast<int>(std::min<long long>(100, static_cast<long long>(best) * 100 / unlockPoints));
}

void LeaderboardPanel::Refresh() {
  for (size_t mode = 0; mode < _scoreRows.size(); ++mode) {
    const std::vector<LocalLeaderboard::Entry> best = LocalLeaderboard::BestScores(mode == 1);
    for (size_t i = 0; i < _scoreRows[mode].size(); ++i) {
      const ScoreRow& row = _scoreRows[mode][i];
      const bool filled = i < best.size();
      // Rows beyond the stored scores are blanked, which clears text left from an earlier refresh.
      SetText(row.rank, filled ? std::to_string(i + 1) : "");
      SetText(row.score, filled ? std::to_string(best[i].score) : "");
      SetText(row.level, filled ? Replace(_levelFormat, "level", std::to_string(best[i].level)) : "");
      SetText(row.date, filled ? best[i].date : "");
    }
    if (engine::Text* empty = _emptyTexts[mode].Get()) empty->gameObject().SetActive(best.empty());
  }
  for (const AchievementRow& row : _achievementRows) {
    const int percent = AchievementPercent(row.achivementId, row.unlockPoints);
    SetText(row.name, Replace(_achievementFormat, "points", std::to_string(row.unlockPoints)));
    SetText(row.percent, std::to_string(percent) + "%");
    if (engine::Image* fill = row.fill.Get()) fill->fillAmount = static_cast<float>(percent) / 100.0f;
  }
}

}  // namespace Vantile::UI
