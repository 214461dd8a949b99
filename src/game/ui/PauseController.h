#pragma once
// The pause menu's behaviour: refreshes the restart label and the sound and music icons each time
// the panel opens, closes it on continue and close, and switches sound, music and colour mode.
#include "engine/Component.h"
#include "game/ui/PanelSubscriptions.h"

namespace Vantile::UI {
class PausePanel;
}

namespace Vantile::Controllers {

class PauseController : public engine::Component {
 public:
  static void HandleOnShow();
  static void HandleContinueClick();
  static void HandleCloseClick();
  static void HandleBrightnessClick();
  static void HandleSoundClick();
  static void HandleMusicClick();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  UI::PanelSubscriptions<UI::PausePanel> _subscriptions;
};

}  // namespace Vantile::Controllers
