/*
 * Shows the level, progress and revive count, and turns button taps and the back key into other
 * panels. The revive label is refreshed through an event subscribed in Awake and dropped in
 * OnDestroy. The colour-mode unlock runs as a chain: the confirmation dialog leads to a rewarded
 * ad, whose completion stores the unlock and toggles the mode. Widgets and panels are looked up at
 * each use and skipped when absent.
 */
#include "game/ui/GamePlayPanelScript.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/base/ConstanceAndTags.h"
#include "game/board/ProgressBar.h"
#include "game/base/GameData.h"
#include "game/services/LocaleVariablesFacade.h"
#include "game/services/AudioManager.h"
#include "game/services/GoogleAdsManager.h"
#include "game/services/LocalizedTextFacade.h"
#include "game/base/Logging.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GameUtils.h"
#include "game/ui/PanelStack.h"
#include "game/ui/PausePanel.h"
#include "game/ui/SkinSelectionPanel.h"

namespace Vantile {

void GamePlayPanelScript::UpdateCurrentRevives() {
  if (engine::Text* revives = _currentRevives.Get())
    revives->text = std::to_string(GameData::CurrentGameModeReviveCount());
}

void GamePlayPanelScript::SetLevelProgress(float progress, bool immediate, bool halfway) {
  // Recorded before the bar is looked up, so ShownProgress() gives the last requested value even
  // when no bar is wired.
  _shownProgress = progress;
  if (ProgressBar* bar = _levelProgress.Get()) bar->SetProgress(progress, immediate, halfway);
}

void GamePlayPanelScript::SetCurrentLevel(int level) {
  _shownLevel = level;
  // The level label embeds the variable and is formatted again by the change.
  Localization::LocaleVariablesFacade::UpdateCurrentLevel(level);
}

void GamePlayPanelScript::DisableLevelProgress() { SetLevelProgressShown(false); }

void GamePlayPanelScript::EnableLevelProgress() { SetLevelProgressShown(true); }

// Switches the label and the bar together but tests each reference separately, so one can be
// missing without affecting the other.
void GamePlayPanelScript::SetLevelProgressShown(bool shown) {
  if (engine::Text* label = _currentLevel.Get()) label->gameObject().SetActive(shown);
  if (ProgressBar* bar = _levelProgress.Get()) bar->gameObject().SetActive(shown);
}

void GamePlayPanelScript::OnPauseButtonClick() {
  if (UI::PausePanel* pause = UI::PausePanel::Instance()) pause->Show();
}

void GamePlayPanelScript::OnLeaderboadButtonClick() {
  AudioManager::PlayAudioClip(ConstanceAndTags::AUDIO_CLICK, 1, 1);
}

void GamePlayPanelScript::OpenSkinPanel() {
  if (UI::SkinSelectionPanel* skins = UI::SkinSelectionPanel::Instance()) skins->Show();
}

// "yes" asks for one ad; "no" leaves the mode locked.
void GamePlayPanelScript::ShowColorModeUnlockDialog() {
  UI::DialogManager* dialogs = UI::DialogManager::Instance();
  if (dialogs == nullptr) {
    Logging::LogWarning("No dialog manager for the colour-mode unlock offer");
    return;
  }
  // The answer can come after this panel is gone, so the callback holds a Ref and checks it
  // instead of keeping a raw this.
  engine::Ref<GamePlayPanelScript> self(this);
  dialogs->ShowConfirmationDialog(Localization::LocalizedTextFacade::DialogUnlockNewFeature(), [self] {
    if (GamePlayPanelScript* panel = self.Get()) panel->ClickedThemeSwitch();
  }, nullptr);
}

void GamePlayPanelScript::ClickedThemeSwitch() {
  GoogleAdsManager* ads = GoogleAdsManager::Instance();
  if (ads == nullptr) return;
  // The reward callback captures nothing and calls a static method, so the unlock is stored even
  // if the panel is destroyed while the ad plays.
  ads->ShowRewardedVideoAd([] { HandleThemeSwitchRewardCompleted(); }, nullptr,
                           RewardedAdMode::InterstitialRewardAdWithBackup);
}

void GamePlayPanelScript::HandleThemeSwitchRewardCompleted() {
  // Must be stored before the toggle: ToggleColorMode reads this key first and, without "true" in
  // it, would open the unlock dialog again instead of changing the mode.
  engine::PlayerPrefs::SetString(GameUtils::ColorModeUnlockKey, "true");
  GameUtils::ToggleColorMode();
}

void GamePlayPanelScript::Awake() {
  _instance() = this;
  // The revive counter follows every stored change of the count.
  engine::Ref<GamePlayPanelScript> self(this);
  _reviveCountStored = world().GetSystem<GameDataEvents>().OnReviveCountStored.Add([self] {
    if (GamePlayPanelScript* panel = self.Get()) panel->UpdateCurrentRevives();
  });
}

void GamePlayPanelScript::OnDestroy() {
  // The system is looked up with a null check here, so teardown does nothing if the events are
  // already gone.
  if (GameDataEvents* events = world().FindSystem<GameDataEvents>()) events->OnReviveCountStored.Remove(_reviveCountStored);
}

Busy GamePlayPanelScript::BusyNow() const {
  return engine::Tweens::AnyEndingByItselfUnder(gameObject()) ? Busy::Moving : Busy::Resting;
}

void GamePlayPanelScript::Update() {
  if (!world().GetSystem<engine::Input>().backPressed() || !GameData::PlayingGame()) return;
  // A panel or dialog open over the game has the back key to itself.
  if (const UI::PanelStack* stack = world().FindSystem<UI::PanelStack>(); stack != nullptr && stack->BackTakenByPanel())
    return;
  UI::PausePanel* pause = UI::PausePanel::Instance();
  // An open pause panel is left as it is, so a second back press does not show it again.
  if (pause != nullptr && !pause->Active()) pause->Show();
}

}  // namespace Vantile
