#include "game/ui/SkinSelectionPanel.h"

namespace Vantile::UI {

void SkinSelectionPanel::Show() {
  PanelBase<SkinSelectionPanel>::Show();
  OnShow.Invoke();
}

}  // namespace Vantile::UI
