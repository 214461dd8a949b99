#include "game/ui/ServicesController.h"

namespace Vantile {

void ServicesController::Awake() {
  // not built yet
}

}  // namespace Vantile
