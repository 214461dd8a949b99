#pragma once
// The full-screen cover while a board is built. Shows at once; hides with a zero-length fade that
// keeps blocking input until it completes.
#include "game/ui/PanelBase.h"

namespace Vantile::UI {

class LoadingPanel : public PanelBase<LoadingPanel> {
 public:
  static constexpr float AnimDuration = 0;

  void Show() override;
  void Hide() override;

 protected:
  // A board is being built under it.
  Busy BusyWhileShown() const override { return Busy::Working; }
};

}  // namespace Vantile::UI
