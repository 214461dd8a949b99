#include "game/ui/GamePlayPanelScript.h"

namespace Vantile {

void GamePlayPanelScript::UpdateCurrentRevives() {
  // not built yet
}

void GamePlayPanelScript::SetLevelProgress(float /*progress*/, bool /*immediate*/,
                                           bool /*halfway*/) {
  // not built yet
}

void GamePlayPanelScript::SetCurrentLevel(int /*level*/) {
  // not built yet
}

void GamePlayPanelScript::Awake() {
  // not built yet
}

}  // namespace Vantile
