#pragma once
// The game's own rating prompt between a game's end and its score: rate, later or no. The panel
// only raises events; RateUsController holds the behaviour.
#include "engine/Event.h"
#include "game/ui/PanelBase.h"

namespace Vantile::UI {

class RateUsPanel : public PanelBase<RateUsPanel> {
 public:
  engine::Event<> OnRateClick;
  engine::Event<> OnLaterClick;
  engine::Event<> OnNoClick;

  // Bound to the buttons in the scene.
  void RateClick();
  void LaterClick();
  void NoClick();

 protected:
  void OnDestroy() override;
  Busy BusyWhileShown() const override { return Busy::AwaitingPlayer; }
};

}  // namespace Vantile::UI
