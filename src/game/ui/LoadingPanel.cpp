#include "game/ui/LoadingPanel.h"

namespace Vantile::UI {

void LoadingPanel::Show() { PanelFader::SetActive(_pivot, true); }

void LoadingPanel::Hide() {
  // Keeps blocking input until the (zero-length) fade has completed.
  PanelFader::KillTweens(_pivot);
  engine::Ref<LoadingPanel> self(this);
  PanelFader::FadeTo(_pivot, 0.0f, AnimDuration, [self] {
    if (LoadingPanel* live = self.Get()) live->OnHidden();
  });
}

}  // namespace Vantile::UI
