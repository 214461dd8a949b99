#include "game/pieces/LevelManager.h"

// Until the levels work lands no level is ever reached: there is no level table, so the current
// level stays 0 and only the progress figures are kept.

namespace Vantile {

int LevelManager::CurrentLevel() const { return 0; }

void LevelManager::LoadNextLevel() { _lastMoveNextLevelWasAchieved = false; }

void LevelManager::ResetState() {
  _nextLevel = 1;
  _levelScoreProgress = 0;
  _lastMoveNextLevelWasAchieved = false;
  _loadingNewLevel = false;
  LoadNextLevel();
}

void LevelManager::ResetStateToMod5LevelFromCurrent() { ResetState(); }

void LevelManager::SetLevelConfigurationAndProgress(int levelProgressScore, int /*levelNumber*/) {
  _levelScoreProgress = levelProgressScore;
}

void LevelManager::SetLevelConfigurationByUserTotalScore(int /*score*/) { _levelScoreProgress = 0; }

void LevelManager::MarkLevelLoadedNow() {}

}  // namespace Vantile
