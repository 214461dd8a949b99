#include "game/ui/PausePanel.h"

namespace Vantile::UI {

void PausePanel::Show() {
  PanelBase<PausePanel>::Show();
  OnShow.Invoke();
}

}  // namespace Vantile::UI
