#include "game/ui/ScorePanel.h"

#include "game/ui/PanelFader.h"

namespace Vantile::UI {

bool ScorePanel::Active() const { return PanelFader::IsActive(_pivot); }

void ScorePanel::Show() {
  // not built yet
}

void ScorePanel::Hide() {
  // not built yet
}

}  // namespace Vantile::UI
