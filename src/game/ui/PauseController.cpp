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
  auto subscribe = [this](engine::Event<>& event, void (*handler)()) {
    _subscriptions.emplace_back(&event, event.Add(handler));
  };
  subscribe(panel->OnShow, &HandleOnShow);
  subscribe(panel->OnContinueClick, &HandleContinueClick);
  subscribe(panel->OnCloseClick, &HandleCloseClick);
  subscribe(panel->OnBrightnessClick, &HandleBrightnessClick);
  subscribe(panel->OnSoundClick, &HandleSoundClick);
  subscribe(panel->OnMusicClick, &HandleMusicClick);
}

void PauseController::OnDestroy() {
  // The events live on the panel: only a panel still alive has them to unsubscribe from.
  if (_panel.Get() == nullptr) return;
  for (auto [event, id] : _subscriptions) event->Remove(id);
  _subscriptions.clear();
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
