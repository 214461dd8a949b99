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
  _panel = engine::Ref<UI::PausePanel>(panel);
  _subscriptions = {
      panel->OnShow.Add(&HandleOnShow),
      panel->OnContinueClick.Add(&HandleContinueClick),
      panel->OnCloseClick.Add(&HandleCloseClick),
      panel->OnBrightnessClick.Add(&HandleBrightnessClick),
      panel->OnSoundClick.Add(&HandleSoundClick),
      panel->OnMusicClick.Add(&HandleMusicClick),
  };
}

void PauseController::OnDestroy() {
  UI::PausePanel* panel = _panel.Get();
  if (panel == nullptr || _subscriptions.size() != 6) return;
  panel->OnShow.Remove(_subscriptions[0]);
  panel->OnContinueClick.Remove(_subscriptions[1]);
  panel->OnCloseClick.Remove(_subscriptions[2]);
  panel->OnBrightnessClick.Remove(_subscriptions[3]);
  panel->OnSoundClick.Remove(_subscriptions[4]);
  panel->OnMusicClick.Remove(_subscriptions[5]);
}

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
