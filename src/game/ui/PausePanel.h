#pragma once
// The in-game menu: continue, close, sound and music, and the restart, home and colour-mode buttons.
// It only raises events; PauseController holds the behaviour. While it is shown the pieces refuse
// to be picked up.
#include <string>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "game/EngineForward.h"
#include "game/ui/SoundMusicPanel.h"

namespace Vantile::UI {

class PausePanel : public SoundMusicPanel<PausePanel> {
 public:
  // Raised after every Show.
  engine::Event<> OnShow;
  engine::Event<> OnContinueClick;
  engine::Event<> OnHomeMenuClick;
  engine::Event<> OnRestartClick;
  engine::Event<> OnBrightnessClick;
  engine::Event<> OnCloseClick;

  void Show() override;

  // Bound to the buttons in the scene; each raises its event when someone listens.
  void ContinueClick();
  void HomeMenuClick();
  void RestartClick();
  void BrightnessClick();
  void CloseClick();

  void SetRestartButtonLabel(const std::string& label);
  void SetRestartButtonInteractable(bool interactable);

  struct Config {
    engine::Ref<engine::Button> restart;
    engine::Ref<engine::Text> restartButtonLabel;
  };
  void Configure(const Config& config) {
    _restart = config.restart;
    _restartButtonLabel = config.restartButtonLabel;
  }

 private:
  engine::Ref<engine::Button> _restart;
  engine::Ref<engine::Text> _restartButtonLabel;
};

}  // namespace Vantile::UI
