#include "game/ui/ScorePanel.h"

namespace Vantile::UI {

bool ScorePanel::Active() const {
  // not built yet
  return false;
}

void ScorePanel::Show() {
  // not built yet
}

void ScorePanel::Hide() {
  // not built yet
}

}  // namespace Vantile::UI
