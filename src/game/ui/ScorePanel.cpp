/*
 * Fills in the final score and passes clicks on as events. Show reads the figures afresh each
 * time, and the two buttons that leave the panel also hide it.
 */
#include "game/ui/ScorePanel.h"

#include <string>

#include "engine/Text.h"
#include "game/pieces/LevelManager.h"
#include "game/pieces/ScoreManagerScript.h"
#include "game/services/LocaleVariablesFacade.h"

namespace Vantile::UI {

int ScorePanel::RetryLevel(int currentLevel) {
  // Integer division drops the remainder: 17 / 5 is 3, giving 15. Level 4 gives 0, which the next
  // line raises to 1.
  const int level = currentLevel / LevelRetryInterval * LevelRetryInterval;
  return level > 0 ? level : 1;
}

void ScorePanel::Show() {
  const ScoreManagerScript* scores = ScoreManagerScript::Instance();
  // Without a score manager the panel shows 0.
  if (engine::Text* score = _score.Get()) score->text = std::to_string(scores != nullptr ? scores->Score() : 0);
  if (engine::Text* best = _highScore.Get()) best->text = std::to_string(ScoreManagerScript::StoredHighScore());
  const LevelManager* levels = LevelManager::Instance();
  // The retry line embeds the variable and is formatted again by the change.
  Localization::LocaleVariablesFacade::UpdateRetryLevel(RetryLevel(levels != nullptr ? levels->CurrentLevel() : 1));
  PanelBase::Show();
}

void ScorePanel::PlayAgainClick() {
  // Listeners run before the panel starts to fade out.
  Raise(OnPlayAgainClicked);
  Hide();
}

void ScorePanel::HomeScreenClick() {
  Raise(OnHomeScreenClicked);
  Hide();
}

void ScorePanel::RateUsClick() { Raise(OnRateUsClicked); }

void ScorePanel::OnDestroy() { PanelFader::KillTweens(_pivot); }

}  // namespace Vantile::UI
