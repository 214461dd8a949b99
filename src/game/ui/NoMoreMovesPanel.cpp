#include "game/ui/NoMoreMovesPanel.h"

#include "game/pieces/TextTimer.h"

namespace Vantile::UI {

void NoMoreMovesPanel::Start() {
  // Letting the countdown run out is the same as refusing.
  if (TextTimer* timer = _timer.Get()) {
    engine::Ref<NoMoreMovesPanel> self(this);
    timer->OnComplete = [self] {
      if (NoMoreMovesPanel* panel = self.Get()) panel->NoClick();
    };
  }
}

void NoMoreMovesPanel::Show() {
  // The countdown lives on the panel, so it can only start once the panel is active.
  PanelBase::Show();
  if (TextTimer* timer = _timer.Get()) timer->StartTimer();
}

void NoMoreMovesPanel::YesClick() {
  if (TextTimer* timer = _timer.Get()) timer->StopTimer();
  Raise(OnYesClicked);
}

void NoMoreMovesPanel::NoClick() {
  if (TextTimer* timer = _timer.Get()) timer->StopTimer();
  Raise(OnNoClicked);
}

}  // namespace Vantile::UI
