#include "game/ui/NoMoreMovesPanel.h"

namespace Vantile::UI {

bool NoMoreMovesPanel::Active() const {
  // not built yet
  return false;
}

void NoMoreMovesPanel::Show() {
  // not built yet
}

void NoMoreMovesPanel::Hide() {
  // not built yet
}

}  // namespace Vantile::UI
