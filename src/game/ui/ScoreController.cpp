/*
 * Carries out the score panel's buttons. Both ways out of the panel give a fresh score and tray
 * and reset the revive count; they differ in the level, the save and whether a scene is loaded.
 * The panel raises its event before it hides, so these handlers run while it is still up.
 */
#include "game/ui/ScoreController.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/base/GameData.h"
#include "game/persistence/SaveGameManager.h"
#include "game/pieces/LevelManager.h"
#include "game/pieces/ScoreManagerScript.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GameEvents.h"
#include "game/ui/GameUtils.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ScorePanel.h"

namespace Vantile::Controllers {
namespace {

constexpr int kGameSceneIndex = 0;

void FreshScoreAndTray() {
  if (ScoreManagerScript* score = ScoreManagerScript::Instance()) score->ResetScoreStatistics();
  if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) tray->ReAnimateShapes(false);
}

}  // namespace

// Looks on its own object before taking the registered panel, and subscribes to nothing when both
// are missing.
void ScoreController::Awake() {
  UI::ScorePanel* panel = gameObject().GetComponent<UI::ScorePanel>();
  if (panel == nullptr) panel = UI::ScorePanel::Instance();
  if (panel == nullptr) return;
  _subscriptions.Attach(panel);
  _subscriptions.Add(panel->OnPlayAgainClicked, &HandlePlayAgainClicked);
  _subscriptions.Add(panel->OnHomeScreenClicked, &HandleHomeScreenClicked);
  _subscriptions.Add(panel->OnRateUsClicked, &HandleOnRateUsClicked);
}

void ScoreController::OnDestroy() { _subscriptions.RemoveAll(); }

// The save is not reset here, unlike on the way home. The playing flag is set last, once level,
// revives, score and tray are ready for the new game.
void ScoreController::HandlePlayAgainClicked() {
  if (LevelManager* levels = LevelManager::Instance()) levels->ResetStateToMod5LevelFromCurrent();
  GameData::ResetCurrentGameModeReviveCount();
  FreshScoreAndTray();
  GameData::PlayingGame = true;
}

// The save and level are reset before the scene load, so the loaded scene does not start from the
// finished game.
void ScoreController::HandleHomeScreenClicked() {
  FreshScoreAndTray();
  if (SaveGameManager* saves = SaveGameManager::Instance()) saves->ResetState();
  if (LevelManager* levels = LevelManager::Instance()) levels->ResetState();
  GameData::ResetCurrentGameModeReviveCount();
  if (UI::MainScreen* main = UI::MainScreen::Instance()) main->Show();
  // A static handler has no component to ask for its world, so it takes the current one.
  if (engine::World* world = engine::World::Current()) world->LoadScene(kGameSceneIndex);
}

// Neither this handler nor the panel's click hides the score, so the player can still choose
// replay or home afterwards.
void ScoreController::HandleOnRateUsClicked() {
  AnalyticsManager::SendEvent(GameEvents::rate_end_of_game);
  GameUtils::ReviewGame();
}

}  // namespace Vantile::Controllers
