#pragma once
// What the score panel's buttons do: play again from the retry level with a fresh score and
// tray, go home (the board kind's save file deleted, level 1, three revives), or rate the game.
#include "engine/Component.h"
#include "game/ui/PanelSubscriptions.h"

namespace Vantile::UI {
class ScorePanel;
}

namespace Vantile::Controllers {

class ScoreController : public engine::Component {
 public:
  static void HandlePlayAgainClicked();
  static void HandleHomeScreenClicked();
  static void HandleOnRateUsClicked();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  UI::PanelSubscriptions<UI::ScorePanel> _subscriptions;
};

}  // namespace Vantile::Controllers
