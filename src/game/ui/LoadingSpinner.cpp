#include "game/ui/LoadingSpinner.h"

namespace Vantile::Util {

void LoadingSpinner::ShowSpinner() {
  // not built yet
}

void LoadingSpinner::HideSpinner() {
  // not built yet
}

engine::Routine LoadingSpinner::RotateSpinner() {
  // not built yet
  co_return;
}

void LoadingSpinner::Awake() {
  // not built yet
}

}  // namespace Vantile::Util
