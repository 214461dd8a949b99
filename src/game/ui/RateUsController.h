#pragma once
// What the rating prompt's answers do. Each one closes the prompt and goes on to the score panel:
// rate opens the store page for good, later asks again two games on, no never asks again.
#include "engine/Component.h"
#include "game/ui/PanelSubscriptions.h"

namespace Vantile::UI {
class RateUsPanel;
}

namespace Vantile::Controllers {

class RateUsController : public engine::Component {
 public:
  static void HandleRateClick();
  static void HandleLaterClick();
  static void HandleNoClick();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  UI::PanelSubscriptions<UI::RateUsPanel> _subscriptions;
};

}  // namespace Vantile::Controllers
