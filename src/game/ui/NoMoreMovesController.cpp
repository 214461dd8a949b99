#include "game/ui/NoMoreMovesController.h"

#include "engine/GameObject.h"
#include "game/base/ConstanceAndTags.h"
#include "game/base/GameData.h"
#include "game/board/GridManagerScript.h"
#include "game/persistence/SaveGameManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/GameEvents.h"
#include "game/services/GoogleAdsManager.h"
#include "game/services/LeaderBoardManager.h"
#include "game/ui/GameUtils.h"
#include "game/ui/NoMoreMovesPanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/RateUsPanel.h"
#include "game/ui/ScorePanel.h"
#include "game/ui/UIManagerScript.h"

namespace Vantile::Controllers {
namespace {

// The name the gameplay screen keeps for a game that left through the revive offer.
constexpr const char* kOfferPanelName = "WathVideo";

void Revive() {
  if (GridManagerScript* grid = GridManagerScript::Instance()) grid->Revive();
}

void LeaveTheGame() {
  GameData::PlayingGame = false;
  // A pause opened during the end fade belongs to the game that just ended: left up, it would
  // pause the next game that "play again" starts.
  if (UI::PausePanel* pause = UI::PausePanel::Instance(); pause != nullptr && pause->Active()) pause->Hide();
  // The game is over: its save becomes the reset record, so no launch brings it back to play.
  if (SaveGameManager* saves = SaveGameManager::Instance()) saves->SaveState();
  LeaderBoardManager::ReportScoreToLeaderboard();
  if (UI::UIManagerScript* ui = UI::UIManagerScript::Instance()) ui->SetLastPanelName(kOfferPanelName);
}

void ShowScorePanel() {
  if (UI::ScorePanel* score = UI::ScorePanel::Instance()) score->Show();
}

}  // namespace

void NoMoreMovesController::Awake() {
  UI::NoMoreMovesPanel* panel = gameObject().GetComponent<UI::NoMoreMovesPanel>();
  if (panel == nullptr) panel = UI::NoMoreMovesPanel::Instance();
  if (panel == nullptr) return;
  _subscriptions.Attach(panel);
  _subscriptions.Add(panel->OnYesClicked, &HandleYesClicked);
  _subscriptions.Add(panel->OnNoClicked, &HandleNoClicked);
}

void NoMoreMovesController::OnDestroy() { _subscriptions.RemoveAll(); }

void NoMoreMovesController::HandleYesClicked() {
  if (UI::NoMoreMovesPanel* panel = UI::NoMoreMovesPanel::Instance()) panel->Hide();
  AnalyticsManager::SendEvent(GameEvents::revive);
  const int revives = GameData::CurrentGameModeReviveCount();
  if (revives >= 1) {
    GameData::SetCurrentGameModeReviveCount(revives - 1);
    Revive();
    return;
  }
  GoogleAdsManager* ads = GoogleAdsManager::Instance();
  if (ads == nullptr) {
    // No advertising at all in this scene: the ad counts as not watched.
    HandleSaveScoreRewardNotCompleted();
    return;
  }
  ads->ShowRewardedVideoAd(&HandleSaveScoreRewardCompleted, &HandleSaveScoreRewardNotCompleted,
                           RewardedAdMode::InterstitialRewardAdWithBackup);
}

void NoMoreMovesController::HandleSaveScoreRewardCompleted() {
  // A revive paid for with an ad does not use one up: the board kind has all three again.
  GameData::SetCurrentGameModeReviveCount(GameData::StartingRevivesCount);
  Revive();
}

void NoMoreMovesController::HandleSaveScoreRewardNotCompleted() {
  LeaveTheGame();
  AudioManager::PlayAudioClip(ConstanceAndTags::AUDIO_CLICK, 1, 1);
  ShowScorePanel();
}

void NoMoreMovesController::HandleNoClicked() {
  if (UI::NoMoreMovesPanel* panel = UI::NoMoreMovesPanel::Instance()) panel->Hide();
  LeaveTheGame();
  AnalyticsManager::SendEvent(GameEvents::dismiss_save_score);
  // A due rating prompt goes before the score panel and leads on to it.
  UI::RateUsPanel* rating = UI::RateUsPanel::Instance();
  if (rating != nullptr && GameUtils::CanShowRateUsPanel())
    rating->Show();
  else
    ShowScorePanel();
}

}  // namespace Vantile::Controllers
