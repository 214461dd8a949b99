#pragma once
// The skin picker. Only what the drag controller uses so far is declared.
#include "engine/Event.h"
#include "game/ui/PanelBase.h"

namespace Vantile::UI {

class SkinSelectionPanel : public PanelBase<SkinSelectionPanel> {
 public:
  // Raised after every Show.
  engine::Event<> OnShow;
  void Show() override;
};

}  // namespace Vantile::UI
