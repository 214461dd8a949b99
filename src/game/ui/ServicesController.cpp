/*
 * Creates the level config service when the controller wakes; until then the getter returns null.
 */
#include "game/ui/ServicesController.h"

#include "game/pieces/LevelsConfigService.h"

namespace Vantile {

void ServicesController::Awake() { _levelConfigService = std::make_shared<LevelsConfigService>(); }

}  // namespace Vantile
