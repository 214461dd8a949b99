/*
 * Plays a scripted tutorial as a chain of callbacks. Starting copies the script, subscribes to the
 * board's line-clear event and loads the first entry, which shows one tray piece as its first
 * step. A drop that leaves the step's tray slot empty moves on to the next step, and the end of a
 * line clear moves on to the next entry or, after the last, to a normal game. The entry index, the
 * step index and the current step are shared by the handlers, so they must be set before a piece
 * can be touched. Two routine handles mark a pending hand resume and a pending restart, and are
 * cleared as soon as the wait is over.
 */
#include "game/input/Tutorial.h"

#include <algorithm>

#include "engine/Bounds.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/base/GameData.h"
#include "game/base/Logging.h"
#include "game/board/Banner.h"
#include "game/board/CellScript.h"
#include "game/board/GridManagerScript.h"
#include "game/board/LayoutManager.h"
#include "game/input/PieceInputBase.h"
#include "game/input/TutorialHand.h"
#include "game/persistence/SaveGameManager.h"
#include "game/pieces/LevelManager.h"
#include "game/pieces/ScoreManagerScript.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/services/LocalizedTextFacade.h"
#include "game/ui/GamePlayPanelScript.h"

namespace Vantile {
namespace {

// Gives nullptr for a missing tray, a slot outside 0 to 2 and a slot that holds no piece.
// OnShapeDropped relies on the last case to tell a placed piece from one that went back.
engine::GameObject* TrayPiece(int slot) {
  ShapeManagerScript* tray = ShapeManagerScript::Instance();
  if (tray == nullptr || slot < 0 || slot > 2) return nullptr;
  return tray->currentShapes[static_cast<size_t>(slot)].Get();
}

void SetShapeActive(bool active, int slot) {
  if (engine::GameObject* piece = TrayPiece(slot)) piece->SetActive(active);
}

void SetRotationToggleShown(bool shown) {
  ShapeManagerScript* tray = ShapeManagerScript::Instance();
  if (tray == nullptr) return;
  if (engine::GameObject* toggle = tray->rotationToggleCanvas.Get()) toggle->SetActive(shown);
}

// A banner text of the script is a key of the string table; an empty one stays empty.
std::string BannerString(const std::string& key) {
  return key.empty() ? std::string() : Localization::LocalizedTextFacade::GetTextFromTable("UI", key);
}

}  // namespace

bool Tutorial::StartBlocksTutorial() { return StartTutorial(_blocksTutorials); }

bool Tutorial::StartHexTutorial() { return StartTutorial(_hexTutorials); }

bool Tutorial::StartTutorial(const std::vector<TutorialEntry>& script) {
  if (script.empty()) {
    Logging::LogError("The tutorial of this mode has no script to play; a normal game starts instead");
    return false;
  }
  // The script is copied, so a restart can play it again from this member without knowing which
  // mode it came from.
  _activeModeTutorials = script;
  GridManagerScript* board = GridManagerScript::Instance();
  // The subscription goes before _board is replaced, because the id belongs to the old board. Left
  // in place, one line clear would advance the script twice after a second start.
  if (GridManagerScript* old = _board.Get()) old->OnLineClearAnimationFinished.Remove(_lineClearSubscription);
  _board = board;
  _lineClearSubscription = 0;
  if (board != nullptr) {
    // The callback holds a Ref instead of a bare this, so it does nothing when the tutorial can no
    // longer be found.
    engine::Ref<Tutorial> self(this);
    _lineClearSubscription = board->OnLineClearAnimationFinished.Add([self] {
      if (Tutorial* live = self.Get()) live->HandleLineClearAnimationFinished();
    });
  }
  // Both piece handlers and the line-clear handler return at once while this is false, so it is
  // set before the first entry starts.
  _playingTutorial = true;
  if (GamePlayPanelScript* hud = GamePlayPanelScript::Instance()) {
    hud->DisableLevelProgress();
    hud->UpdateCurrentRevives();
  }
  SetRotationToggleShown(false);
  _tutorialIndex = 0;
  StartTutorialEntry(_activeModeTutorials.front());
  return true;
}

void Tutorial::StartTutorialEntry(const TutorialEntry& entry) {
  _currentShapeEntryIndex = 0;
  // Text that does not parse leaves both banner strings empty and shows no banner, but the entry's
  // first step is still started.
  const std::optional<TutorialLevel> level = TutorialLevel::FromJson(entry.Data);
  if (level) {
    if (SaveGameManager* saves = SaveGameManager::Instance()) saves->LoadLevel(*level);
  } else {
    Logging::LogError("A tutorial entry's board does not read; its pieces are missing");
  }
  GridManagerScript* board = GridManagerScript::Instance();
  if (board != nullptr) board->InitCellDiameterProperty();
  _bannerTitle = level ? BannerString(level->BannerTitle) : std::string();
  _bannerText = level ? BannerString(level->BannerText) : std::string();
  if (level) ShowEntryBanner();
  // All three slots are hidden after the load has filled the tray and before the first step
  // starts; hidden any later, the step's own piece would vanish too.
  for (int slot = 0; slot < 3; ++slot) SetShapeActive(false, slot);
  if (!entry.Shapes.empty()) StartShapeEntry(entry.Shapes.front());
}

void Tutorial::ShowEntryBanner() {
  if (Banner* banner = Banner::Live()) banner->Show(_bannerTitle, _bannerText, nullptr, _bannerDuration);
}

// Finds the highest top edge among the step's hint cells in screen pixels. Cells with tops at 400,
// 460 and 430 give 460, and the banner must stay above that. When no cell has a picture, top stays
// absent and no lower limit is passed.
void Tutorial::PlaceBannerForStep() const {
  Banner* banner = Banner::Live();
  const GridManagerScript* board = GridManagerScript::Instance();
  const engine::Camera* camera = engine::Camera::main(world());
  if (banner == nullptr || board == nullptr || camera == nullptr) return;
  // The hand carries the piece up from the tray, below the board, to the step's cells: the banner
  // goes above those cells, over the board and under the header, where the score and the revives
  // stay in view.
  std::optional<float> top;
  for (const Vector2Int& at : _currentShapeEntry.HintCells) {
    const CellScript* cell = board->GetCellGridValue(at);
    const engine::SpriteRenderer* picture = cell != nullptr ? cell->cellSpriteRenderer.Get() : nullptr;
    if (picture == nullptr) continue;
    const float y = camera->WorldToScreenPoint(picture->bounds().max()).y;
    top = top ? std::max(*top, y) : y;
  }
  const auto* layout = Managers::LayoutManager::Instance();
  const engine::RectTransform* header = layout != nullptr ? layout->headerPanel.Get() : nullptr;
  // The header's lower edge is the upper limit for the banner; without a layout or header there is
  // none.
  banner->KeepAbove(top, header != nullptr ? std::optional<float>(header->screenRect().yMin()) : std::nullopt);
}

// Ends a pending hand resume first, so the previous step's delay cannot fire into this one. The
// step is stored before the handlers are added, the banner is placed and the hand plays, since the
// handlers and the banner read it from the member.
void Tutorial::StartShapeEntry(const TutorialShapeEntry& shapeEntry) {
  StopHandDelay();
  _currentShapeEntry = shapeEntry;
  _target = shapeEntry.ShapeTargetCell;
  SetShapeActive(true, shapeEntry.ShapeIndex);
  if (engine::GameObject* piece = TrayPiece(shapeEntry.ShapeIndex)) {
    if (auto* input = piece->GetComponent<PieceInputBase>()) {
      engine::Ref<Tutorial> self(this);
      // The piece is held by Ref, so a drop handler may receive nullptr. OnShapeDropped copes with
      // that, because it looks at the tray slot first.
      engine::Ref<engine::GameObject> pieceRef = piece->ref();
      input->OnShapeDropped.Add([self, pieceRef] {
        if (Tutorial* live = self.Get()) live->OnShapeDropped(pieceRef.Get());
      });
      input->OnShapePicked.Add([self, pieceRef] {
        if (Tutorial* live = self.Get()) live->OnShappedPicked(pieceRef.Get());
      });
    }
  } else {
    Logging::LogError("Tutorial step " + std::to_string(_currentShapeEntryIndex) + " names tray slot " +
                      std::to_string(shapeEntry.ShapeIndex) + ", which holds no piece");
  }
  PlaceBannerForStep();
  if (TutorialHand* hand = _tutorialHand.Get()) hand->Play(shapeEntry);
}

void Tutorial::ExitTutorialEntry() {
  if (TutorialHand* hand = _tutorialHand.Get()) hand->Stop();
  if (GridManagerScript* board = GridManagerScript::Instance()) board->ClearHints();
}

void Tutorial::ShowHint(const std::vector<Vector2Int>& cells) const {
  const GridManagerScript* board = GridManagerScript::Instance();
  if (board == nullptr) return;
  for (const Vector2Int& c : cells)
    if (CellScript* cell = board->GetCellGridValue(c)) cell->SetAndRenderAsHint(true);
}

// Cancels the delayed hand as well as pausing the running one, otherwise it could come back while
// the piece is held. The hints lit here stay until OnShapeDropped clears them.
void Tutorial::OnShappedPicked(engine::GameObject* piece) {
  // Only the piece of the step is shown, so only it can be picked; a piece of an earlier step is
  // on the board by now.
  if (!_playingTutorial || piece == nullptr || piece != TrayPiece(_currentShapeEntry.ShapeIndex)) return;
  StopHandDelay();
  if (TutorialHand* hand = _tutorialHand.Get()) hand->Pause();
  ShowHint(_currentShapeEntry.HintCells);
}

// The tray slot decides the outcome: still filled means the piece was not placed, empty means it
// was. The slot must therefore be emptied before the drop event is raised.
void Tutorial::OnShapeDropped(engine::GameObject* piece) {
  if (!_playingTutorial) return;
  if (TrayPiece(_currentShapeEntry.ShapeIndex) != nullptr) {
    // Back in its slot: the hand shows the way again after a while.
    if (piece == TrayPiece(_currentShapeEntry.ShapeIndex)) {
      // Stopping the old delay first makes repeated misses restart the 3 s wait instead of queuing
      // several resumes.
      StopHandDelay();
      _handDelayCoroutine = StartRoutine(HandDelay(_handAnimationContinueDelay));
    }
  } else {
    // With two steps, the first placement takes the index from 0 to 1 and starts step 1; the
    // second takes it to 2, which starts nothing and leaves the entry waiting for its line clear.
    ++_currentShapeEntryIndex;
    const auto& shapes = _activeModeTutorials[static_cast<size_t>(_tutorialIndex)].Shapes;
    if (_currentShapeEntryIndex < static_cast<int>(shapes.size()))
      StartShapeEntry(shapes[static_cast<size_t>(_currentShapeEntryIndex)]);
    // After the last step the entry ends with its line clear.
  }
  // Runs after a miss and after a placement alike. A step just started loses nothing by it, as
  // hints are lit only on pick-up.
  if (GridManagerScript* board = GridManagerScript::Instance()) board->ClearHints();
}

// The step reached is not looked at, so an entry must be written so that only its last piece
// clears a line. With three entries the index goes 0, 1, 2, and the clear that makes it 3
// completes the tutorial.
void Tutorial::HandleLineClearAnimationFinished() {
  // A clear that was running when the player restarted belongs to the board being emptied.
  if (!_playingTutorial || _restartCoroutine) return;
  ++_tutorialIndex;
  if (_tutorialIndex < static_cast<int>(_activeModeTutorials.size())) {
    ExitTutorialEntry();
    StartTutorialEntry(_activeModeTutorials[static_cast<size_t>(_tutorialIndex)]);
    return;
  }
  CompleteTutorial();
}

void Tutorial::CompleteTutorial() {
  if (TutorialHand* hand = _tutorialHand.Get()) hand->Stop();
  StopHandDelay();
  // Unsubscribed before the normal game begins, so that its line clears no longer reach the
  // script.
  if (GridManagerScript* board = _board.Get()) board->OnLineClearAnimationFinished.Remove(_lineClearSubscription);
  _board.Reset();
  _lineClearSubscription = 0;
  // The mode is asked of the grid, as starting a script does not record which mode it was for.
  if (GridManagerScript::IsHexGrid())
    GameData::SetPlayedHexTutorial(true);
  else
    GameData::SetPlayedBlocksTutorial(true);
  // Cleared together with the target before level 1 is set up, so code that asks IsPlaying during
  // that work already sees a normal game.
  _playingTutorial = false;
  _target.reset();
  if (Banner* banner = Banner::Live()) banner->KeepAbove(std::nullopt);
  GameData::PlayingGame() = true;
  GamePlayPanelScript* hud = GamePlayPanelScript::Instance();
  if (hud != nullptr) hud->EnableLevelProgress();
  // Level 1 with no progress; its load shows the level banner.
  if (LevelManager* levels = LevelManager::Instance()) levels->ResetState();
  if (hud != nullptr) hud->SetLevelProgress(0, true, true);
  if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) {
    tray->FreeAllPositions();
    SetRotationToggleShown(true);
    tray->EnableRotationUI(true);
    tray->GetNewShape(true, false);
  }
}

// Stops a pending hand resume and an earlier restart, so pressing again during the wait begins the
// wait anew. The handles are cleared by hand because the line-clear handler tests one of them.
void Tutorial::RestartTutorial() {
  StopAllRoutines();
  _handDelayCoroutine = {};
  _restartCoroutine = {};
  _restartCoroutine = StartRoutine(RestartRoutine());
}

engine::Routine Tutorial::RestartRoutine() {
  ExitTutorialEntry();
  if (Banner* banner = Banner::Live()) banner->Hide();
  if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) tray->ResetShapeManager();
  if (ScoreManagerScript* score = ScoreManagerScript::Instance()) score->ResetScoreStatistics();
  if (GridManagerScript* board = GridManagerScript::Instance()) board->ForceResetGrid();
  co_await engine::WaitSeconds(RestartDelay);
  // Cleared before the entry starts; while it is set, HandleLineClearAnimationFinished ignores
  // every clear and the script could not advance.
  _restartCoroutine = {};
  _currentShapeEntryIndex = 0;
  _tutorialIndex = 0;
  if (!_activeModeTutorials.empty()) StartTutorialEntry(_activeModeTutorials.front());
}

void Tutorial::SetColorMode(bool lightColor) {
  if (TutorialHand* hand = _tutorialHand.Get()) hand->SetColor(lightColor ? GameData::DarkColor : GameData::LightColor);
}

TutorialHand* Tutorial::Hand() const { return _tutorialHand.Get(); }

bool Tutorial::Waiting() const {
  return world().routines().IsRunning(_handDelayCoroutine) || world().routines().IsRunning(_restartCoroutine);
}

void Tutorial::StopHandDelay() {
  if (_handDelayCoroutine) StopRoutine(_handDelayCoroutine);
  _handDelayCoroutine = {};
}

engine::Routine Tutorial::HandDelay(float seconds) {
  co_await engine::WaitSeconds(seconds);
  // The wait is over, so the handle is dropped here and a later StopHandDelay has nothing to stop.
  _handDelayCoroutine = {};
  if (TutorialHand* hand = _tutorialHand.Get()) hand->Continue();
  // The instruction the pick-up put away comes back with the hand.
  if (_playingTutorial) ShowEntryBanner();
}

// Unsubscribes from the remembered board, which need not be the current instance. After a
// completed tutorial _board is empty and nothing is left to do.
void Tutorial::OnDestroy() {
  if (GridManagerScript* board = _board.Get()) board->OnLineClearAnimationFinished.Remove(_lineClearSubscription);
}

}  // namespace Vantile
