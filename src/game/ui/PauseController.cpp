#include "game/ui/PauseController.h"

#include "game/input/Tutorial.h"
#include "game/services/AudioManager.h"
#include "game/services/LocalizedTextFacade.h"
#include "game/ui/GameUtils.h"
#include "game/ui/PausePanel.h"

namespace Vantile::Controllers {

void PauseController::Start() {
  UI::PausePanel* panel = UI::PausePanel::Instance();
  if (panel == nullptr) return;
  _subscriptions.Attach(panel);
  _subscriptions.Add(panel->OnShow, &HandleOnShow);
  _subscriptions.Add(panel->OnContinueClick, &HandleContinueClick);
  _subscriptions.Add(panel->OnCloseClick, &HandleCloseClick);
  _subscriptions.Add(panel->OnBrightnessClick, &HandleBrightnessClick);
  _subscriptions.Add(panel->OnSoundClick, &HandleSoundClick);
  _subscriptions.Add(panel->OnMusicClick, &HandleMusicClick);
}

void PauseController::OnDestroy() { _subscriptions.RemoveAll(); }

void PauseController::HandleOnShow() {
  UI::PausePanel* panel = UI::PausePanel::Instance();
  if (panel == nullptr) return;
  panel->SetRestartButtonLabel(Tutorial::IsPlaying() ? Localization::LocalizedTextFacade::PauseRestartTutorial()
                                          : Localization::LocalizedTextFacade::PauseRestartGame());
  panel->ToggleSoundIcon(AudioManager::IsSound());
  panel->ToggleMusicIcon(AudioManager::IsMusic());
}

void PauseController::HandleContinueClick() {
  if (UI::PausePanel* panel = UI::PausePanel::Instance()) panel->Hide();
}

void PauseController::HandleCloseClick() { HandleContinueClick(); }

void PauseController::HandleBrightnessClick() { GameUtils::ToggleColorMode(); }

void PauseController::HandleSoundClick() {
  GameUtils::ToggleSound();
  if (UI::PausePanel* panel = UI::PausePanel::Instance()) panel->ToggleSoundIcon(AudioManager::IsSound());
}

void PauseController::HandleMusicClick() {
  GameUtils::ToggleMusic();
  if (UI::PausePanel* panel = UI::PausePanel::Instance()) panel->ToggleMusicIcon(AudioManager::IsMusic());
}

}  // namespace Vantile::Controllers
