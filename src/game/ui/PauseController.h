#pragma once
// The pause menu's behaviour: refreshes the restart label and the sound and music icons each time
// the panel opens, closes it on continue and close, and switches sound, music and colour mode.
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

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
  engine::Ref<UI::PausePanel> _panel;
  std::vector<std::pair<engine::Event<>*, int>> _subscriptions;
};

}  // namespace Vantile::Controllers
