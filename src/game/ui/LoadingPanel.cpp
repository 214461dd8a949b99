#include "game/ui/LoadingPanel.h"

namespace Vantile::UI {

void LoadingPanel::Show() {
  // not built yet
}

void LoadingPanel::Hide() {
  // not built yet
}

}  // namespace Vantile::UI
