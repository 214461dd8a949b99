#include "game/probe/GameProbe.h"

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "engine/World.h"
#include "game/base/GameData.h"
#include "game/board/GridManagerScript.h"
#include "game/board/NewScoreCounter.h"
#include "game/board/ShapeScript.h"
#include "game/input/HexaInputShapeScript.h"
#include "game/input/InputShapScript.h"
#include "game/input/PointerClickAnimation.h"
#include "game/input/ShapeDragController.h"
#include "game/input/Tutorial.h"
#include "game/input/TutorialHand.h"
#include "game/persistence/MainThreadDispatcher.h"
#include "game/persistence/WorkerCount.h"
#include "game/pieces/LevelManager.h"
#include "game/pieces/ScoreManagerScript.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/scene/SceneSetup.h"
#include "game/services/StringTables.h"
#include "game/ui/DialogManager.h"
#include "game/ui/FadeOutIn.h"
#include "game/ui/LeaderboardPanel.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/LoadingSpinner.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ModalDialog.h"
#include "game/ui/NoMoreMovesPanel.h"
#include "game/ui/PanelFader.h"
#include "game/ui/PausePanel.h"
#include "game/ui/RateUsPanel.h"
#include "game/ui/ScorePanel.h"
#include "game/ui/SkinSelectionPanel.h"
#include "game/ui/TimerModalDialog.h"

namespace Vantile::Probe {
namespace {

using Vantile::Scene::SceneSetup;

bool SpinnerShowing() {
  auto* spinner = Util::LoadingSpinner::Instance();
  return spinner != nullptr && spinner->loading && spinner->loading->activeInHierarchy();
}

template <class Panel>
bool PanelShown() {
  Panel* p = Panel::Instance();
  return p != nullptr && p->Active();
}

bool AnyDialogShown() {
  if (auto* dialogs = UI::DialogManager::Instance())
    for (UI::ModalDialog* dialog : dialogs->Dialogs())
      if (dialog != nullptr && dialog->IsShown()) return true;
  return false;
}

// Turns, fades, shakes and banners are tweens, and every tween of the game ends by itself, but
// for the tutorial hand's loops and the tap that points at the rotation switch: those count as
// rest once the hand shows the way (after its resume delay or a restart's pause). None when the
// tutorial still waits.
std::optional<int> EndlessTweens(engine::World& world) {
  int endless = 0;
  if (const auto* tutorial = Vantile::Tutorial::Instance(); tutorial != nullptr && tutorial->PlayingTutorial()) {
    if (tutorial->Waiting()) return std::nullopt;
    if (const TutorialHand* hand = tutorial->Hand()) endless = hand->RunningLoops();
  }
  for (const auto* tap : world.FindObjectsOfType<PointerClickAnimation>())
    if (tap->Playing()) ++endless;
  return endless;
}

bool BoardBusy(const engine::RoutineScheduler& routines) {
  auto* grid = GridManagerScript::Instance();
  if (grid == nullptr) return false;
  // The board's routines: clear passes, the end-of-game fade, and the move checks a clear pass
  // starts.
  if (grid->IsBoardFading() || grid->IsReviving() || routines.AnyRunningFor(grid)) return true;
  // A cleared block stays listed on its cell until its removal animation has ended.
  for (int y = 0; y < grid->GridHeight(); ++y)
    for (int x = 0; x < grid->GridWidth(); ++x)
      if (const ShapeScript* block = grid->GetFittedShapeGridValue({x, y}); block != nullptr && block->destroying)
        return true;
  return false;
}

bool TrayBusy(const engine::RoutineScheduler& routines) {
  auto* tray = ShapeManagerScript::Instance();
  if (tray == nullptr) return false;
  if (tray->MovingPieceIn() || tray->FadingOutPiece()) return true;
  // The tray's routines: slides, fit refreshes, the move check and its automatic turn.
  if (routines.AnyRunningFor(tray)) return true;
  for (const auto& slot : tray->currentShapes) {
    engine::GameObject* piece = slot.Get();
    if (piece == nullptr) continue;
    const engine::Component* input = piece->GetComponent<InputShapScript>();
    if (input == nullptr) input = piece->GetComponent<HexaInputShapeScript>();
    if (input != nullptr && routines.AnyRunningFor(input)) return true;
  }
  return false;
}

std::optional<PieceState> PieceOf(engine::GameObject* piece) {
  if (piece == nullptr) return std::nullopt;
  PieceState entry;
  entry.name = piece->name();
  if (auto* s = piece->GetComponent<InputShapScript>()) {
    entry.cells = s->ShapeCellStructure();
    entry.rotatable = s->isRotatable;
  } else if (auto* h = piece->GetComponent<HexaInputShapeScript>()) {
    entry.cells = h->ShapeCellStructure();
    entry.rotatable = h->isRotatable;
  }
  entry.fit = SceneSetup::FitStatus(*piece);
  entry.visible = piece->activeInHierarchy();
  return entry;
}

}  // namespace

void GameProbe::LoadGame(engine::World& world) {
  SceneSetup::Register(world);
  world.LoadSceneNow(SceneSetup::SceneIndex);
}

void GameProbe::WaitForSaveWorkers() { Util::WorkerCount::WaitUntilIdle(); }

void GameProbe::SetSaveWorkersFinishBeforeReturn(bool finish) { Util::WorkerCount::SetFinishBeforeReturn(finish); }

bool GameProbe::IsIdle(engine::World& world) {
  if (MainThreadDispatcher::PendingJobs() > 0) return false;
  if (SpinnerShowing() || PanelShown<UI::LoadingPanel>()) return false;
  if (UI::PanelFader::AnyFading()) return false;
  // The screen's cover fading in at start, or out before the scene is reloaded.
  if (auto* cover = FadeOutIn::Instance(); cover != nullptr && cover->Fading()) return false;
  if (SceneSetup::BoardClearing()) return false;
  // The end of a game waits on the player: the revive offer (its countdown runs on), the rating
  // prompt or the score; so does a dialog on screen (a countdown's seconds tick on, but only the
  // player ends it early).
  if (PanelShown<UI::NoMoreMovesPanel>() || PanelShown<UI::ScorePanel>() || PanelShown<UI::RateUsPanel>())
    return true;
  if (AnyDialogShown()) return true;
  const std::optional<int> endless = EndlessTweens(world);
  if (!endless || world.GetSystem<engine::TweenManager>().Count() > *endless) return false;
  const engine::RoutineScheduler& routines = world.routines();
  if (BoardBusy(routines) || TrayBusy(routines)) return false;
  auto* drag = ShapeDragController::Instance();
  return drag == nullptr || !drag->IsLocked();
}

std::string GameProbe::Screen() {
  auto* main = UI::MainScreen::Instance();
  if (main == nullptr) return "launching";
  if (main->Active()) return SpinnerShowing() ? "launching" : "main";
  return "game";
}

bool GameProbe::HexMode() { return GridManagerScript::IsHexGrid(); }

std::optional<std::vector<CellState>> GameProbe::Board() {
  GridManagerScript* grid = GridManagerScript::Instance();
  if (grid == nullptr || grid->GridWidth() == 0) return std::nullopt;
  std::vector<CellState> cells;
  for (int y = 0; y < grid->GridHeight(); ++y)
    for (int x = 0; x < grid->GridWidth(); ++x) {
      Vector2Int c{x, y};
      if (grid->GetCellGridValue(c) == nullptr) continue;
      ShapeScript* block = grid->GetFittedShapeGridValue(c);
      cells.push_back({x, y, grid->GetClearanceGridValue(c), block ? block->spriteIndex : -1,
                       block ? static_cast<int>(block->state) : -1});
    }
  if (cells.empty()) return std::nullopt;
  return cells;
}

std::array<std::optional<PieceState>, 3> GameProbe::Tray() {
  std::array<std::optional<PieceState>, 3> tray;
  if (ShapeManagerScript* t = ShapeManagerScript::Instance())
    for (size_t i = 0; i < 3; ++i) tray[i] = PieceOf(t->currentShapes[i].Get());
  return tray;
}

int GameProbe::Score() {
  auto* s = ScoreManagerScript::Instance();
  return s ? s->Score() : 0;
}

std::optional<int> GameProbe::ShownScore() { return SceneSetup::ShownScore(); }

int GameProbe::HighScore() {
  auto* s = ScoreManagerScript::Instance();
  return s ? s->HighScore() : 0;
}

int GameProbe::Level() {
  auto* l = LevelManager::Instance();
  return l ? l->CurrentLevel() : 0;
}

int GameProbe::LevelProgress() {
  auto* l = LevelManager::Instance();
  return l ? l->CurrentLevelScoreProgress() : 0;
}

int GameProbe::Revives() { return GameData::CurrentGameModeReviveCount(); }

bool GameProbe::RotationMode() {
  auto* t = ShapeManagerScript::Instance();
  return t != nullptr && t->GetRotationStatus();
}

bool GameProbe::InputLocked() {
  auto* d = ShapeDragController::Instance();
  return d != nullptr && d->IsLocked();
}

bool GameProbe::PlayingGame() { return GameData::PlayingGame; }

PanelsState GameProbe::Panels() {
  PanelsState p;
  p.main = PanelShown<UI::MainScreen>();
  p.loading = PanelShown<UI::LoadingPanel>() || SpinnerShowing();
  p.pause = PanelShown<UI::PausePanel>();
  p.noMoreMoves = PanelShown<UI::NoMoreMovesPanel>();
  p.score = PanelShown<UI::ScorePanel>();
  p.rateUs = PanelShown<UI::RateUsPanel>();
  p.skins = PanelShown<UI::SkinSelectionPanel>();
  p.leaderboard = PanelShown<UI::LeaderboardPanel>();
  return p;
}

std::vector<DialogState> GameProbe::Dialogs() {
  std::vector<DialogState> dialogs;
  if (auto* manager = UI::DialogManager::Instance())
    for (UI::ModalDialog* dialog : manager->Dialogs())
      if (dialog != nullptr && dialog->IsShown())
        dialogs.push_back({dynamic_cast<UI::TimerModalDialog*>(dialog) != nullptr, dialog->MessageText()});
  return dialogs;
}

std::optional<BannerState> GameProbe::MessageBanner() {
  auto banner = SceneSetup::BannerShowing();
  if (!banner) return std::nullopt;
  return BannerState{banner->first, banner->second};
}

bool GameProbe::NoMovesBannerShowing() { return SceneSetup::NoMovesBannerShowing(); }

std::vector<std::string> GameProbe::Popups(engine::World& world) {
  std::vector<std::string> popups;
  for (auto* counter : world.FindObjectsOfType<NewScoreCounter>())
    if (counter->text) popups.push_back(counter->text->text);
  return popups;
}

TutorialState GameProbe::Tutorial() {
  const Vantile::Tutorial* tutorial = Vantile::Tutorial::Instance();
  return {Vantile::Tutorial::IsPlaying(), tutorial != nullptr ? tutorial->TutorialIndex() : 0,
          tutorial != nullptr ? tutorial->CurrentShapeEntryIndex() : 0};
}

ThemeState GameProbe::Theme() { return {GameData::SelectedSkin(), GameData::LightColorMode()}; }

std::string GameProbe::Language() { return Localization::StringTables::SelectedLanguage(); }

}  // namespace Vantile::Probe
