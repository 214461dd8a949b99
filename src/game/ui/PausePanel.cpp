#include "game/ui/PausePanel.h"

namespace Vantile::UI {

void PausePanel::Show() {
  // not built yet
}

}  // namespace Vantile::UI
