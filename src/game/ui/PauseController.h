#pragma once
// The pause menu's behaviour: refreshes the restart label and the sound and music icons each time
// the panel opens, closes it on continue and close, switches sound, music and colour mode, and,
// each after a confirmation, goes home (the game stays saved) or restarts the game or tutorial.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/ui/PanelSubscriptions.h"
#include "game/WorldState.h"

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
  static void HandleHomeMenuClick();
  static void HandleRestartClick();
  static void LoadHomeMenu();
  static void RestartGame();
  static void RestartTutorial();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine DelayedLoadHomeMenu();

  static engine::Ref<PauseController>& _instance() { return Vantile::RegisteredInstance<PauseController>(); }
  UI::PanelSubscriptions<UI::PausePanel> _subscriptions;
};

}  // namespace Vantile::Controllers
