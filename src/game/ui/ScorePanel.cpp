/*
 * Fills the final score panel from the score and level managers, shows it, and celebrates a new
 * high score. Button clicks are passed on as events, and the two that leave the panel hide it
 * after their listeners have run.
 */
#include "game/ui/ScorePanel.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "game/base/ConstanceAndTags.h"
#include "game/pieces/LevelManager.h"
#include "game/pieces/ScoreManagerScript.h"
#include "game/services/AudioManager.h"
#include "game/services/LocaleVariablesFacade.h"

namespace Vantile::UI {
namespace {

// A new best is celebrated as a skin unlocked is: a punch of size and tilt, and the clear's chime.
constexpr float kCelebrationTime = 1.1f;
const engine::Vec3 kCelebrationPunchScale{0.4f, 0.4f, 0.4f};
// Only the z part is set, so the line tilts flat in the screen plane.
const engine::Vec3 kCelebrationPunchRotation{0, 0, 12};

}  // namespace

// Integer division drops the remainder: 17 / 5 is 3, giving 15. Level 4 gives 0, which is raised
// to 1 because levels start there.
int ScorePanel::RetryLevel(int currentLevel) {
  const int level = currentLevel / LevelRetryInterval * LevelRetryInterval;
  return level > 0 ? level : 1;
}

void ScorePanel::Configure(const Config& config) {
  _highScore = config.highScore;
  _score = config.score;
  _retryLevelText = config.retryLevelText;
  _newBest = config.newBest;
}

// Texts are filled in before the base Show, so the panel never appears with the last game's
// numbers. Without a score manager the score reads 0 and no best is celebrated; without a level
// manager the retry level is 1.
void ScorePanel::Show() {
  const ScoreManagerScript* scores = ScoreManagerScript::Instance();
  if (engine::Text* score = _score.Get()) score->text = std::to_string(scores != nullptr ? scores->Score() : 0);
  if (engine::Text* best = _highScore.Get()) best->text = std::to_string(ScoreManagerScript::StoredHighScore());
  const LevelManager* levels = LevelManager::Instance();
  // The retry line embeds the variable and is formatted again by the change.
  Localization::LocaleVariablesFacade::UpdateRetryLevel(RetryLevel(levels != nullptr ? levels->CurrentLevel() : 1));
  PanelBase::Show();
  if (engine::Text* line = _newBest.Get()) {
    const bool best = scores != nullptr && scores->NewBestThisGame();
    // Set in both cases, so a line left on by an earlier game is switched off again.
    line->gameObject().SetActive(best);
    if (best) {
      engine::Tweens::DOPunchScale(line->transform(), kCelebrationPunchScale, kCelebrationTime, 5, 1);
      engine::Tweens::DOPunchRotation(line->transform(), kCelebrationPunchRotation, kCelebrationTime, 7, 1);
      AudioManager::PlayAudioClip(ConstanceAndTags::AUDIO_LINE_CLEAR, 1, 1);
    }
  }
}

// The line's own flag can stay on after the panel hides, so the panel has to be active too.
bool ScorePanel::ShowsNewBest() const {
  const engine::Text* line = _newBest.Get();
  return Active() && line != nullptr && line->gameObject().activeSelf();
}

// Listeners run before Hide, so they still find the panel shown.
void ScorePanel::PlayAgainClick() {
  Raise(OnPlayAgainClicked);
  Hide();
}

void ScorePanel::HomeScreenClick() {
  Raise(OnHomeScreenClicked);
  Hide();
}

void ScorePanel::RateUsClick() { Raise(OnRateUsClicked); }

// Stops the tweens on the pivot so that none keeps running for a destroyed panel.
void ScorePanel::OnDestroy() { PanelFader::KillTweens(_pivot); }

}  // namespace Vantile::UI
