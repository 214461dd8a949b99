/*
 * Turns the three answers of the rating prompt into a stored decision and an analytics event, then
 * moves on to the score panel. Each handler hides the prompt first and shows the score last, so
 * the two panels follow one another.
 */
#include "game/ui/RateUsController.h"

#include "engine/GameObject.h"
#include "game/base/GameData.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GameEvents.h"
#include "game/ui/GameUtils.h"
#include "game/ui/RateUsPanel.h"
#include "game/ui/ScorePanel.h"

namespace Vantile::Controllers {
namespace {

void HidePrompt() {
  if (UI::RateUsPanel* panel = UI::RateUsPanel::Instance()) panel->Hide();
}

void ShowScorePanel() {
  if (UI::ScorePanel* score = UI::ScorePanel::Instance()) score->Show();
}

}  // namespace

// The panel on the same object is preferred; the registered instance is the fallback. With
// neither, nothing is subscribed.
void RateUsController::Awake() {
  UI::RateUsPanel* panel = gameObject().GetComponent<UI::RateUsPanel>();
  if (panel == nullptr) panel = UI::RateUsPanel::Instance();
  if (panel == nullptr) return;
  _subscriptions.Attach(panel);
  _subscriptions.Add(panel->OnRateClick, &HandleRateClick);
  _subscriptions.Add(panel->OnLaterClick, &HandleLaterClick);
  _subscriptions.Add(panel->OnNoClick, &HandleNoClick);
}

void RateUsController::OnDestroy() { _subscriptions.RemoveAll(); }

void RateUsController::HandleRateClick() {
  HidePrompt();
  // The prompt's own report; ReviewGame sends the store opening's `rate` after it.
  AnalyticsManager::SendEvent(GameEvents::rate);
  GameUtils::ReviewGame();
  ShowScorePanel();
}

// Storing the current games-played count marks when the player was last asked, so a later check
// can measure from it.
void RateUsController::HandleLaterClick() {
  HidePrompt();
  AnalyticsManager::SendEvent(GameEvents::remind_later_rate);
  GameData::SetAskedToRateAtGame(GameData::GamesPlayed());
  ShowScorePanel();
}

// Stores the same mark as the later answer, plus the lasting refusal flag.
void RateUsController::HandleNoClick() {
  HidePrompt();
  AnalyticsManager::SendEvent(GameEvents::refuse_rate);
  GameData::SetAskedToRateAtGame(GameData::GamesPlayed());
  GameData::SetDeclinedGameRate(true);
  ShowScorePanel();
}

}  // namespace Vantile::Controllers
