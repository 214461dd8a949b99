#pragma once
// The pause screen. Only what the pieces and the drag controller use so far is declared.
#include "engine/Event.h"
#include "game/ui/PanelBase.h"

namespace Vantile::UI {

class PausePanel : public PanelBase<PausePanel> {
 public:
  // Raised after every Show.
  engine::Event<> OnShow;
  void Show() override;
};

}  // namespace Vantile::UI
