/*
 * Connects the pause panel's events to static handlers, which look up the manager or panel they
 * need on each call and skip one that is absent. Sound, music and colour mode switch at once; home
 * and restart first go through a confirmation dialog, and only its callback changes the game.
 * Going home needs the live controller kept in `_instance`, because the scene load waits for the
 * fade in a routine.
 */
#include "game/ui/PauseController.h"

#include <string>

#include "engine/World.h"
#include "game/board/GridManagerScript.h"
#include "game/input/Tutorial.h"
#include "game/base/GameData.h"
#include "game/persistence/SaveGameManager.h"
#include "game/pieces/LevelManager.h"
#include "game/pieces/ScoreManagerScript.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GameEvents.h"
#include "game/base/Logging.h"
#include "game/ui/DialogManager.h"
#include "game/ui/FadeOutIn.h"
#include "game/services/AudioManager.h"
#include "game/services/LocalizedTextFacade.h"
#include "game/ui/GameUtils.h"
#include "game/ui/PausePanel.h"

namespace Vantile::Controllers {
namespace {
// Going home loads this same scene index; no separate menu scene is involved.
constexpr int kGameSceneIndex = 0;
}  // namespace

// The instance is stored before the panel check, so LoadHomeMenu can find the controller even when
// there is no panel. Attach has to be called as well as the Adds: without an attached panel
// RemoveAll only empties its list and leaves the handlers on the events.
void PauseController::Start() {
  _instance = engine::Ref<PauseController>(this);
  UI::PausePanel* panel = UI::PausePanel::Instance();
  if (panel == nullptr) return;
  _subscriptions.Attach(panel);
  _subscriptions.Add(panel->OnShow, &HandleOnShow);
  _subscriptions.Add(panel->OnContinueClick, &HandleContinueClick);
  _subscriptions.Add(panel->OnCloseClick, &HandleCloseClick);
  _subscriptions.Add(panel->OnBrightnessClick, &HandleBrightnessClick);
  _subscriptions.Add(panel->OnSoundClick, &HandleSoundClick);
  _subscriptions.Add(panel->OnMusicClick, &HandleMusicClick);
  _subscriptions.Add(panel->OnHomeMenuClick, &HandleHomeMenuClick);
  _subscriptions.Add(panel->OnRestartClick, &HandleRestartClick);
}

// If the panel outlived this controller with its handlers still on, the next controller's Start
// would add them again and one click on sound would toggle it twice.
void PauseController::OnDestroy() { _subscriptions.RemoveAll(); }

// Everything is read afresh here because the tutorial may have started or ended since the panel
// was last open.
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

// The icon is set after the toggle because it reads the resulting state; in the other order it
// would show the old one.
void PauseController::HandleSoundClick() {
  GameUtils::ToggleSound();
  if (UI::PausePanel* panel = UI::PausePanel::Instance()) panel->ToggleSoundIcon(AudioManager::IsSound());
}

void PauseController::HandleMusicClick() {
  GameUtils::ToggleMusic();
  if (UI::PausePanel* panel = UI::PausePanel::Instance()) panel->ToggleMusicIcon(AudioManager::IsMusic());
}

void PauseController::HandleHomeMenuClick() {
  UI::DialogManager* dialogs = UI::DialogManager::Instance();
  if (dialogs == nullptr) return;
  const std::string message = Tutorial::IsPlaying() ? Localization::LocalizedTextFacade::DialogGoHomeFromTutorial()
                                                    : Localization::LocalizedTextFacade::DialogGoHomeFromGame();
  dialogs->ShowConfirmationDialog(message, &LoadHomeMenu, nullptr);
}

// The tutorial or game choice is made when the dialog opens, so the question and its callback
// always match. Declining has no callback and leaves the pause panel as it was.
void PauseController::HandleRestartClick() {
  UI::DialogManager* dialogs = UI::DialogManager::Instance();
  if (dialogs == nullptr) return;
  if (Tutorial::IsPlaying())
    dialogs->ShowConfirmationDialog(Localization::LocalizedTextFacade::DialogRestartTutorial(), &RestartTutorial, nullptr);
  else
    dialogs->ShowConfirmationDialog(Localization::LocalizedTextFacade::DialogRestartGame(), &RestartGame, nullptr);
}

// Unlike RestartGame, this resets neither the save nor the level. StartRoutine is a member, so
// this static callback borrows the registered controller to run the delayed load.
void PauseController::LoadHomeMenu() {
  GameData::PlayingGame = false;
  if (ScoreManagerScript* score = ScoreManagerScript::Instance()) score->ResetScoreStatistics();
  if (PauseController* self = _instance.Get()) self->StartRoutine(self->DelayedLoadHomeMenu());
}

// With no cover the wait is skipped and the scene loads at once. Otherwise the loop checks each
// frame, first that the cover is still the current instance and then its alpha. The comparison is
// exact: at 0.99 it waits another frame, so the fade has to end on precisely 1.
engine::Routine PauseController::DelayedLoadHomeMenu() {
  FadeOutIn* cover = FadeOutIn::Instance();
  if (cover != nullptr) cover->StartFadeOutIn();
  Logging::Log("DelayedLoadHomeMenu Called " + std::to_string(cover != nullptr ? cover->Alpha() : 1.0f));
  // The scene goes once the cover hides it completely; the saved game stays for the next visit.
  while (cover != nullptr && FadeOutIn::Instance() == cover && cover->Alpha() != 1.0f) co_await engine::NextFrame();
  Logging::Log("Done Fade Out " + std::to_string(cover != nullptr ? cover->Alpha() : 1.0f));
  world().LoadScene(kGameSceneIndex);
}

// Each manager is checked separately, so a missing one does not stop the others from being reset.
void PauseController::RestartGame() {
  if (UI::PausePanel* panel = UI::PausePanel::Instance()) panel->Hide();
  if (ScoreManagerScript* score = ScoreManagerScript::Instance()) score->ResetScoreStatistics();
  if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) tray->ReAnimateShapes(false);
  if (SaveGameManager* saves = SaveGameManager::Instance()) saves->ResetState();
  if (LevelManager* levels = LevelManager::Instance()) levels->ResetState();
  GameData::ResetCurrentGameModeReviveCount();
  AnalyticsManager::SendEvent(GameEvents::restart_game);
}

// The tutorial does its own reset; score, save, level and revive count are not touched from here.
void PauseController::RestartTutorial() {
  if (UI::PausePanel* panel = UI::PausePanel::Instance()) panel->Hide();
  if (Tutorial* tutorial = Tutorial::Instance()) tutorial->RestartTutorial();
}

}  // namespace Vantile::Controllers
