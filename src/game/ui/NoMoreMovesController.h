#pragma once
// What the revive offer's answers do: yes spends a stored revive or asks for a rewarded
// advertisement (a watched one revives and gives back all three revives); no, or the countdown
// running out, ends the game on the score panel (or the rating prompt first, when one is due).
#include "engine/Component.h"
#include "game/ui/PanelSubscriptions.h"

namespace Vantile::UI {
class NoMoreMovesPanel;
}

namespace Vantile::Controllers {

class NoMoreMovesController : public engine::Component {
 public:
  static void HandleYesClicked();
  static void HandleNoClicked();
  static void HandleSaveScoreRewardCompleted();
  static void HandleSaveScoreRewardNotCompleted();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  UI::PanelSubscriptions<UI::NoMoreMovesPanel> _subscriptions;
};

}  // namespace Vantile::Controllers
