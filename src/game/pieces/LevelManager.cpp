#include "game/pieces/LevelManager.h"

namespace Vantile {

int LevelManager::CurrentLevel() const {
  // not built yet
  return 0;
}

void LevelManager::LoadNextLevel() {
  // not built yet
}

void LevelManager::ResetState() {
  // not built yet
}

void LevelManager::ResetStateToMod5LevelFromCurrent() {
  // not built yet
}

void LevelManager::SetLevelConfigurationAndProgress(int /*levelProgressScore*/,
                                                    int /*levelNumber*/) {
  // not built yet
}

void LevelManager::SetLevelConfigurationByUserTotalScore(int /*score*/) {
  // not built yet
}

void LevelManager::MarkLevelLoadedNow() {
  // not built yet
}

}  // namespace Vantile
