/*
 * Turns button clicks into events and sets the restart button's label and state. Show also raises
 * OnShow, which lets the controller refresh the panel at each opening.
 */
#include "game/ui/PausePanel.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace Vantile::UI {

void PausePanel::Show() {
  PanelBase<PausePanel>::Show();
  // Raised after the base call, so listeners find the root already active and the fade started.
  OnShow.Invoke();
}

void PausePanel::ContinueClick() { Raise(OnContinueClick); }
void PausePanel::HomeMenuClick() { Raise(OnHomeMenuClick); }
void PausePanel::RestartClick() { Raise(OnRestartClick); }
void PausePanel::BrightnessClick() { Raise(OnBrightnessClick); }
void PausePanel::CloseClick() { Raise(OnCloseClick); }

void PausePanel::SetRestartButtonLabel(const std::string& label) {
  if (engine::Text* text = _restartButtonLabel.Get()) text->text = label;
}

void PausePanel::SetRestartButtonInteractable(bool interactable) {
  if (engine::Button* restart = _restart.Get()) restart->interactable = interactable;
}

}  // namespace Vantile::UI
