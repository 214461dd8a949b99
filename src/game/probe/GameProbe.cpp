/*
 * Answers the driver's questions by reading the game's singletons and copying what they hold into
 * plain structs. Most queries look up an instance, and when it does not exist yet they fall back
 * to none, zero or false, so they can be asked while the game is still starting. LoadGame is the
 * step that brings the scene into the world. IsIdle works through the world's BusyParts system
 * instead, which keeps its list of parts between calls.
 */
#include "game/probe/GameProbe.h"

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/base/IBusy.h"
#include "game/base/GameData.h"
#include "game/board/GridManagerScript.h"
#include "game/board/NewScoreCounter.h"
#include "game/board/ShapeScript.h"
#include "game/input/HexaInputShapeScript.h"
#include "game/input/InputShapScript.h"
#include "game/input/ShapeDragController.h"
#include "game/input/Tutorial.h"
#include "game/persistence/WorkerCount.h"
#include "game/pieces/LevelManager.h"
#include "game/pieces/ScoreManagerScript.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/probe/BusyParts.h"
#include "game/scene/SceneSetup.h"
#include "game/services/StringTables.h"
#include "game/ui/DialogManager.h"
#include "game/ui/LeaderboardPanel.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/LoadingSpinner.h"
#include "game/ui/MainScreen.h"
#include "game/ui/ModalDialog.h"
#include "game/ui/NoMoreMovesPanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/RateUsPanel.h"
#include "game/ui/ScorePanel.h"
#include "game/ui/SkinSelectionPanel.h"
#include "game/ui/TimerModalDialog.h"

namespace Vantile::Probe {
namespace {

using Vantile::Scene::SceneSetup;

// The manager can exist without its spinner object, so both are tested before the object's
// visibility.
bool SpinnerShowing() {
  auto* spinner = Util::LoadingSpinner::Instance();
  return spinner != nullptr && spinner->loading && spinner->loading->activeInHierarchy();
}

// Works for any panel class with a static Instance() and an Active() method; a panel that has not
// been created counts as not shown.
template <class Panel>
bool PanelShown() {
  Panel* p = Panel::Instance();
  return p != nullptr && p->Active();
}

// An object with neither piece component still gives an entry, with its name, fit and visibility
// but no cells and rotatable false.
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

// Registering comes first, because the scene is then loaded by its index.
void GameProbe::LoadGame(engine::World& world) {
  SceneSetup::Register(world);
  world.LoadSceneNow(SceneSetup::SceneIndex);
}

void GameProbe::WaitForSaveWorkers() { Util::WorkerCount::WaitUntilIdle(); }

void GameProbe::SetSaveWorkersFinishBeforeReturn(bool finish) { Util::WorkerCount::SetFinishBeforeReturn(finish); }

bool GameProbe::IsIdle(engine::World& world) {
  return AtRest(world.GetSystem<BusyParts>().Strongest(world));
}

// The main screen alone decides. While it is up, a visible spinner still counts as launching; once
// it is inactive the answer is "game", whatever other panel is open.
std::string GameProbe::Screen() {
  auto* main = UI::MainScreen::Instance();
  if (main == nullptr) return "launching";
  if (main->Active()) return SpinnerShowing() ? "launching" : "main";
  return "game";
}

bool GameProbe::HexMode() { return GridManagerScript::IsHexGrid(); }

std::optional<std::vector<CellState>> GameProbe::Board() {
  GridManagerScript* grid = GridManagerScript::Instance();
  // A grid of width 0 is treated as a board that has not been built.
  if (grid == nullptr || grid->GridWidth() == 0) return std::nullopt;
  std::vector<CellState> cells;
  for (int y = 0; y < grid->GridHeight(); ++y)
    for (int x = 0; x < grid->GridWidth(); ++x) {
      Vector2Int c{x, y};
      // Positions without a cell are left out, so the list can be shorter than width times height
      // and must be read by x and y, not by index.
      if (grid->GetCellGridValue(c) == nullptr) continue;
      ShapeScript* block = grid->GetFittedShapeGridValue(c);
      // Sprite and state are -1 where no block lies, while the clearance value is reported either
      // way.
      cells.push_back({x, y, grid->GetClearanceGridValue(c), block ? block->spriteIndex : -1,
                       block ? static_cast<int>(block->state) : -1});
    }
  if (cells.empty()) return std::nullopt;
  return cells;
}

// The array index is the tray slot, so an empty slot keeps its place as none and the others do not
// move up.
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

// 0 also stands for no level manager.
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

// Without a drag controller this says not locked, so false alone does not prove that a piece can
// be dragged.
bool GameProbe::InputLocked() {
  auto* d = ShapeDragController::Instance();
  return d != nullptr && d->IsLocked();
}

bool GameProbe::PlayingGame() { return GameData::PlayingGame(); }

// The flags are independent and several can be true at once. Loading covers two things, the
// loading panel and the spinner, so during launch it can be true together with main.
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
  // Hidden dialogs stay in the manager's list and are passed over. The cast tells a countdown from
  // a confirmation by the dialog's actual class.
  if (auto* manager = UI::DialogManager::Instance())
    for (UI::ModalDialog* dialog : manager->Dialogs())
      if (dialog != nullptr && dialog->IsShown())
        dialogs.push_back({dynamic_cast<UI::TimerModalDialog*>(dialog) != nullptr, dialog->MessageText()});
  return dialogs;
}

std::optional<BannerState> GameProbe::MessageBanner() {
  auto banner = SceneSetup::BannerShowing();
  if (!banner) return std::nullopt;
  // The pair holds the title first and the message second.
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
  // The full name is needed: inside this class plain Tutorial means the method, not the game's
  // class.
  const Vantile::Tutorial* tutorial = Vantile::Tutorial::Instance();
  // Entry and step are 0 both at the start and when there is no tutorial object, so read playing
  // first to tell them apart.
  return {Vantile::Tutorial::IsPlaying(), tutorial != nullptr ? tutorial->TutorialIndex() : 0,
          tutorial != nullptr ? tutorial->CurrentShapeEntryIndex() : 0};
}

// Filled by position, so the order must match ThemeState: skin, then light.
ThemeState GameProbe::Theme() { return {GameData::SelectedSkin(), GameData::LightColorMode()}; }

std::string GameProbe::Language() { return Localization::StringTables::SelectedLanguage(); }

}  // namespace Vantile::Probe
