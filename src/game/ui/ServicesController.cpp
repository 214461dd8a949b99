#include "game/ui/ServicesController.h"

namespace Vantile {

void ServicesController::Awake() {
  // The level-score service (reading LevelScoresPath) arrives with the levels work; until then
  // LevelConfigService() is empty and the level manager runs without a level table.
}

}  // namespace Vantile
