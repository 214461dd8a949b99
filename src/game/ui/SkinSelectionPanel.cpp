#include "game/ui/SkinSelectionPanel.h"

namespace Vantile::UI {

void SkinSelectionPanel::Show() {
  // not built yet
}

}  // namespace Vantile::UI
