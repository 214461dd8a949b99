#include "game/ui/NoMoreMovesPanel.h"

#include "game/ui/PanelFader.h"

namespace Vantile::UI {

bool NoMoreMovesPanel::Active() const { return PanelFader::IsActive(_pivot); }

void NoMoreMovesPanel::Show() {
  // not built yet
}

void NoMoreMovesPanel::Hide() {
  // not built yet
}

}  // namespace Vantile::UI
