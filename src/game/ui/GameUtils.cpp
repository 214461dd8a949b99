#include "game/ui/GameUtils.h"

namespace Vantile {

bool GameUtils::ShouldPlayBlocksTutorial(bool /*hasSaveGame*/) {
  // not built yet
  return false;
}

bool GameUtils::ShouldPlayHexTutorial(bool /*hasSaveGame*/) {
  // not built yet
  return false;
}

float GameUtils::PixelDistanceToWorld() {
  // not built yet
  return 0;
}

float GameUtils::DensityIndependentPixelsToRegularPixels() {
  // not built yet
  return 0;
}

float GameUtils::DensityIndependentPixelsToWorldDistance() {
  // not built yet
  return 0;
}

void GameUtils::SetColorMode() {
  // not built yet
}

void GameUtils::ToggleColorMode() {
  // not built yet
}

void GameUtils::ToggleSound() {
  // not built yet
}

void GameUtils::ToggleMusic() {
  // not built yet
}

bool GameUtils::CanShowRateUsPanel() {
  // not built yet
  return false;
}

void GameUtils::ReviewGame() {
  // not built yet
}

}  // namespace Vantile
