/*
 * Runs the skin panel: restores unlocked skins at start, selects an unlocked skin on click, and
 * offers a rewarded ad for a locked one. A locked click goes from the dialog to the ad to the
 * UnlockSkin routine, which stores the unlock before the panel shows it. SelectSkin is the single
 * path by which a choice reaches storage, panel and theme. Callbacks that may come late hold a Ref
 * and do nothing once the controller is gone.
 */
#include "game/ui/SkinSelectionController.h"

#include <string>

#include "engine/PlayerPrefs.h"
#include "game/base/GameData.h"
#include "game/base/Logging.h"
#include "game/board/SceneManagerScript.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GameEvents.h"
#include "game/services/GoogleAdsManager.h"
#include "game/services/LocalizedTextFacade.h"
#include "game/ui/DialogManager.h"
#include "game/ui/SkinSelectionPanel.h"
#include "game/ui/SkinSelectionView.h"

namespace Vantile::Controllers {
namespace {

// Looked up on each use rather than kept, because the routines wait across frames and the panel
// may go in between.
UI::SkinSelectionPanel* Panel() { return UI::SkinSelectionPanel::Instance(); }

void SetTrayCollidersActive(bool active) {
  if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) tray->SetCurrentShapesCollidersActive(active);
}

// A boolean parse of a stored text: "true" in any letter case; anything else is false.
bool ParsesTrue(std::string text) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char can hold.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // "TRUE" passes, while "1" or "true" with a trailing space does not.
  return text == "true";
}

}  // namespace

// PanelSubscriptions takes only events without arguments and plain functions, and the skin click
// carries a number, so the ids are kept by hand for OnDestroy.
void SkinSelectionController::Awake() {
  UI::SkinSelectionPanel* panel = Panel();
  if (panel == nullptr) {
    Logging::LogWarning("No skin panel for the skin controller");
    return;
  }
  _showId = panel->OnShow.Add(&HandleOnShow);
  engine::Ref<SkinSelectionController> self(this);
  _skinClickId = panel->OnSkinClick.Add([self](int skin) {
    if (SkinSelectionController* live = self.Get()) live->HandleOnSkinClick(skin);
  });
  _closeId = panel->OnCloseClick.Add(&HandleOnCloseClick);
}

void SkinSelectionController::Start() { StartRoutine(InitSkins()); }

void SkinSelectionController::OnDestroy() {
  if (UI::SkinSelectionPanel* panel = Panel()) {
    panel->OnShow.Remove(_showId);
    panel->OnSkinClick.Remove(_skinClickId);
    panel->OnCloseClick.Remove(_closeId);
  }
}

void SkinSelectionController::HandleOnShow() { SetTrayCollidersActive(false); }

// Gives back the tray colliders that HandleOnShow switched off. Any new way of closing the panel
// must do this too, or the tray pieces stay without them.
void SkinSelectionController::HandleOnCloseClick() {
  if (UI::SkinSelectionPanel* panel = Panel()) panel->Hide();
  SetTrayCollidersActive(true);
}

void SkinSelectionController::HandleOnSkinClick(int skin) {
  if (GameData::HasSkinUnlocked(skin)) {
    SelectSkin(skin);
    return;
  }
  UI::DialogManager* dialogs = UI::DialogManager::Instance();
  if (dialogs == nullptr) {
    Logging::LogWarning("No dialog manager for the skin unlock offer");
    return;
  }
  engine::Ref<SkinSelectionController> self(this);
  // The skin is captured by value, so the confirmation applies to the skin that was clicked.
  // Declining runs nothing.
  dialogs->ShowConfirmationDialog(Localization::LocalizedTextFacade::DialogWatchAdToUnlockSkin(), [self, skin] {
    if (SkinSelectionController* live = self.Get()) live->ShowSkinRewardAd(skin);
  }, nullptr);
}

// The loading icon has two ends: UnlockSkin stops it after a reward, HandleRewardNotCompleted when
// there is none.
void SkinSelectionController::ShowSkinRewardAd(int skin) {
  GoogleAdsManager* ads = GoogleAdsManager::Instance();
  if (ads == nullptr) {
    Logging::LogWarning("No advertising for the skin unlock");
    return;
  }
  engine::Ref<SkinSelectionController> self(this);
  ads->ShowRewardedVideoAd([self, skin] {
    if (SkinSelectionController* live = self.Get()) live->StartRoutine(UnlockSkin(skin, true));
  }, &HandleRewardNotCompleted, RewardedAdMode::InterstitialRewardAdWithBackup);
  if (UI::SkinSelectionPanel* panel = Panel()) panel->ShowUnlockLoadingIcon(skin);
}

void SkinSelectionController::HandleRewardNotCompleted() {
  if (UI::SkinSelectionPanel* panel = Panel()) panel->StopLoadingIcon();
}

// If the scene has no theme for the skin, ChangeTheme logs it and keeps the current one.
void SkinSelectionController::SelectSkin(int skin) {
  GameData::SetSelectedSkin(skin);
  if (UI::SkinSelectionPanel* panel = Panel()) panel->SelectSkin(skin);
  if (SceneManagerScript* scene = SceneManagerScript::Instance()) scene->ChangeTheme(skin);
}

// Reads "1lock", "2lock" and so on up to the legacy count. A missing key counts as "false", and
// nothing is ever locked here, so unlocks gained since are kept. Skin 0 has no key and is unlocked
// in InitSkins.
void SkinSelectionController::RestoreLegacyData() {
  for (int n = 1; n <= LegacySkinCount; ++n) {
    const std::string key = std::to_string(n) + "lock";
    if (ParsesTrue(engine::PlayerPrefs::GetString(key, "false"))) GameData::UnlockSkin(n);
  }
}

// Old unlocks and skin 0 are stored before the list is read, so the panel gets them all. Skins are
// then shown one per frame, and the selection comes last, when its skin is already unlocked on the
// panel. With four unlocked skins that is 1 + 1 + 4 + 1 = 7 waits before SelectSkin.
engine::Routine SkinSelectionController::InitSkins() {
  co_await engine::NextFrame();
  RestoreLegacyData();
  co_await engine::NextFrame();
  GameData::UnlockSkin(0);
  // A copy: the list does not change here, but a handler of the panel might unlock another skin.
  const std::vector<int> unlocked = GameData::UnlockedSkins();
  for (int skin : unlocked) {
    co_await engine::NextFrame();
    if (UI::SkinSelectionPanel* panel = Panel()) panel->UnlockSkin(skin);
  }
  co_await engine::NextFrame();
  SelectSkin(GameData::SelectedSkin());
}

// The unlock is stored first, so the reward counts even if the panel goes away during the later
// waits. Selection, the end of the loading icon and the reveal follow a frame apart.
engine::Routine SkinSelectionController::UnlockSkin(int skin, bool select) {
  co_await engine::NextFrame();
  GameData::UnlockSkin(skin);
  co_await engine::NextFrame();
  if (select) SelectSkin(skin);
  co_await engine::NextFrame();
  if (UI::SkinSelectionPanel* panel = Panel()) panel->StopLoadingIcon();
  co_await engine::NextFrame();
  if (UI::SkinSelectionPanel* panel = Panel()) {
    // The panel may have no view for this skin; only the animation is skipped then.
    if (UI::SkinSelectionView* view = panel->Skin(skin)) view->UnlockSkinAnimation();
    panel->UnlockSkin(skin);
  }
  // Outside the panel check, so the unlock is reported even when no panel is left to show it.
  AnalyticsManager::SendEvent(GameEvents::unlock_skin);
}

}  // namespace Vantile::Controllers
