/*
 * Runs the three-slot piece tray: dealing pieces, closing gaps, turning pieces and ending a game
 * that has no move left. GetNewShape takes slots from GetFreeShapePosition until none is free and
 * slides the pieces in; OnShapeMovedIn then refreshes the fits and the slot's rotation button.
 * isFreePosition and currentShapes together describe the slots, while the moving and fading flags
 * and the rotation mode decide through CantRotate whether a turn may start. HandleNoMoreMoves
 * saves, fades the board and leads through the banner to GameEnded. Functions set in collaborators
 * replace the pool, turn and check calls.
 */
#include "game/pieces/ShapeManagerScript.h"

#include <string>
#include <utility>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/World.h"
#include "game/base/ConstanceAndTags.h"
#include "game/base/GameData.h"
#include "game/base/Logging.h"
#include "game/board/DigitSpawnerScript.h"
#include "game/board/GridManagerScript.h"
#include "game/board/SceneManagerScript.h"
#include "game/board/ShapeScript.h"
#include "game/input/HexaInputShapeScript.h"
#include "game/input/InputShapScript.h"
#include "game/input/NoMovesBanner.h"
#include "game/input/Tutorial.h"
#include "game/persistence/SaveGameManager.h"
#include "game/pieces/PoolManager.h"
#include "game/pieces/ShapeFactory.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/LocalizedTextFacade.h"
#include "game/ui/NoMoreMovesPanel.h"

namespace {

constexpr float TrayPieceScale = 0.43f;
constexpr float DealSlideSeconds = 0.5f;
constexpr float SlotSlideSeconds = 0.3f;
// A slide overshoots its slot to the left by this much and settles back.
constexpr float SlideOvershoot = 0.3f;

// Where floating texts about the tray appear: under the camera, on the board's line.
engine::Vec3 FloatingTextPosition() {
  const engine::Camera* camera = engine::Camera::main();
  return {camera != nullptr ? camera->transform().position().x : 0.0f, 0, 0};
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

// --- Dealing and slots -------------------------------------------------------------------------

void ShapeManagerScript::GetNewShape(bool randomRotation, bool forceSinglePieceShape) {
  // Each pass works on a slot that GetFreeShapePosition has already marked as taken, so the loop
  // ends once none is left. An empty tray is filled in the order 0, 1, 2.
  int p;
  while ((p = GetFreeShapePosition()) != -1) {
    engine::GameObject* piece = nullptr;
    if (collaborators.drawPiece)
      piece = collaborators.drawPiece(forceSinglePieceShape, randomRotation);
    else if (PoolManager* pool = PoolManager::Instance())
      piece = pool->GetNextShape(forceSinglePieceShape, randomRotation);
    if (piece == nullptr) {
      // Without a piece the slot stays free rather than taken and empty forever.
      Vantile::Logging::LogError("The pool gave no piece to deal; the tray stays short");
      // Leaving the loop matters as much as freeing the slot, since the next pass would reserve a
      // slot and ask the pool again without end.
      isFreePosition[p] = true;
      break;
    }
    // With a new piece the tray is no longer the one a resumed ending came back with, so the next
    // ending is counted and reported.
    _endResumed = false;
    const engine::Vec3 start = instantiatePosition ? instantiatePosition->transform().position() : ShapePosition(p);
    piece->transform().SetPosition(start);
    // Makes CantRotate refuse turns until a slide's end callback clears it.
    SetMovingPieceIn(true);
    engine::Ref<engine::GameObject> pieceRef = piece->ref();
    StartRoutine(Move(pieceRef, start, ShapePosition(p), DealSlideSeconds,
                      [this, pieceRef, p] { OnShapeMovedIn(pieceRef, p); }));
    piece->transform().SetParent(grabZone ? &grabZone->transform() : nullptr, true);
    piece->transform().localScale = {TrayPieceScale, TrayPieceScale, TrayPieceScale};
    piece->SetActive(true);
    SetSpriteForCurrentShape(*piece);
    currentShapes[p] = pieceRef;
    AdjustGrabZonesRenderSizeAndPosition(*piece);
    SendPositionIndex(*piece, p);
  }
  // ReAnimateShapes sets isResetShape around its call, so a tray refilled that way starts no move
  // check here.
  if (!isResetShape) {
    if (collaborators.startMoveCheck)
      collaborators.startMoveCheck();
    else
      StartRoutine(HasMove());
  }
}

// Reserves a slot for the next piece and returns its index, or -1 when all are taken. Pieces to
// the right of the gap slide left first: with slot 0 free and pieces in 1 and 2, they move to 0
// and 1 and the new piece gets slot 2. The caller has to fill the slot or mark it free again.
int ShapeManagerScript::GetFreeShapePosition() {
  int i = 0;
  while (i < 3 && !isFreePosition[i]) ++i;
  if (i == 3) return -1;
  isFreePosition[i] = false;
  int candidate = i;
  if (i == 0) {
    if (isFreePosition[1] && currentShapes[2]) {
      // [free, free, piece] (two hex placements before a refill): the remaining piece closes up
      // all the way to slot 0 and the new pieces fill slots 1 and 2 in turn, so every slot ends
      // up either holding a piece or free.
      SlideSlot(2, 0);
      // Cleared after the slide, because SlideSlot copies these entries and does nothing when the
      // piece is missing.
      isFreePosition[2] = true;
      currentShapes[2].Reset();
      isFreePosition[1] = false;
      return 1;
    }
    // Left to right: moving slot 2 first would overwrite the entry of slot 1 before that piece had
    // moved on.
    if (SlideSlot(1, 0)) candidate = 1;
    if (SlideSlot(2, 1)) candidate = 2;
  } else if (i == 1) {
    if (SlideSlot(2, 1)) candidate = 2;
  }
  return candidate;
}

// Moves the tray entry at once and the object over time. Returns false without changes when `from`
// holds no piece, and the caller then keeps its candidate slot.
bool ShapeManagerScript::SlideSlot(int from, int to) {
  engine::GameObject* piece = currentShapes[from].Get();
  if (piece == nullptr) return false;
  SendPositionIndex(*piece, to);
  currentShapes[to] = currentShapes[from];
  isFreePosition[to] = isFreePosition[from];
  // Slot `from` keeps its entries: it is about to receive the new piece.
  DisableRotationButton(from);
  engine::Ref<engine::GameObject> pieceRef = piece->ref();
  // The callback reads the slot on arrival, so the button follows the piece that is there by then.
  StartRoutine(Move(pieceRef, ShapePosition(from), ShapePosition(to), SlotSlideSeconds,
                    [this, to] { OnShapeMovedIn(currentShapes[to], to); }));
  return true;
}

// Puts a piece straight into a slot, with no slide and no move check. A null shape just marks the
// slot as taken.
void ShapeManagerScript::SetCurShape(engine::GameObject* shape, int index) {
  if (!IsTraySlot(index)) return;
  isFreePosition[index] = false;
  if (shape == nullptr) return;
  shape->transform().SetParent(grabZone ? &grabZone->transform() : nullptr, true);
  shape->transform().SetPosition(ShapePosition(index));
  shape->transform().localScale = {TrayPieceScale, TrayPieceScale, TrayPieceScale};
  shape->SetActive(true);
  currentShapes[index] = shape->ref();
  SendPositionIndex(*shape, index);
  if (IsRotatable(shape)) EnableRotationButton(index);
  AdjustGrabZonesRenderSizeAndPosition(*shape);
}

// Forgets the piece without destroying it, unlike ResetShapeManager; ResetFreePos leaves even the
// piece entry in place.
void ShapeManagerScript::SetShapeFreePosition(int index) {
  if (!IsTraySlot(index)) return;
  isFreePosition[index] = true;
  currentShapes[index].Reset();
}

void ShapeManagerScript::ResetFreePos(int index) {
  if (IsTraySlot(index)) isFreePosition[index] = true;
}

void ShapeManagerScript::FreeAllPositions() { isFreePosition = {true, true, true}; }

int ShapeManagerScript::GetFreeShapeLength() const {
  int free = 0;
  for (bool f : isFreePosition) free += f ? 1 : 0;
  return free;
}

void ShapeManagerScript::ResetShapeManager() {
  FreeAllPositions();
  for (auto& slot : currentShapes) {
    if (engine::GameObject* piece = slot.Get()) world().Destroy(piece);
    slot.Reset();
  }
}

void ShapeManagerScript::ReAnimateShapes(bool singleShape) {
  // The old pieces are about to be destroyed, so flags left by their animations are cleared; a
  // flag still set would block turns and hold up AutoRotateShapeClockwise.
  SetMovingPieceIn(false);
  SetFadingOutPiece(false);
  isResetShape = true;
  ResetShapeManager();
  GetNewShape(true, singleShape);
  isResetShape = false;
}

// Snaps each piece to the present position of its slot's marker, for instance once
// CenterBottomShapesPositionsAround has moved the markers.
void ShapeManagerScript::ResetShapePosition() {
  for (int i = 0; i < 3; ++i)
    if (engine::GameObject* piece = currentShapes[i].Get()) piece->transform().SetPosition(ShapePosition(i));
}

// The piece can be gone by the end of its slide; IsRotatable then answers false and the slot's
// button is switched off.
void ShapeManagerScript::OnShapeMovedIn(engine::Ref<engine::GameObject> shapeObject, int shapeIndex) {
  if (collaborators.refreshAllFits)
    collaborators.refreshAllFits();
  else
    StartRoutine(CheckIfCurrentShapesFit());
  SetMovingPieceIn(false);
  if (!IsTraySlot(shapeIndex)) return;
  if (IsRotatable(shapeObject.Get()))
    EnableRotationButton(shapeIndex);
  else
    DisableRotationButton(shapeIndex);
}

// Runs in two legs: to a point 0.3 left of the target in `time`, then back in a third of it. For a
// target x of 2 that means 1.7 first, then 2. The parameters are taken by value because the
// coroutine still uses them after it suspends. A piece that is gone is skipped, yet the callback
// still runs, so the moving flag it clears doesn't stay set.
engine::Routine ShapeManagerScript::Move(engine::Ref<engine::GameObject> gm, engine::Vec3 from, engine::Vec3 to,
                                         float time, std::function<void()> callback) {
  engine::Vec3 turningPoint = to;
  turningPoint.x -= SlideOvershoot;
  // A zero duration arrives at once instead of dividing by zero.
  const float outDuration = time > 0 ? time : 0;
  const float backDuration = outDuration / 3;

  float t = 0;
  while (t < 1) {
    const float dt = world().time().deltaTime;
    t = outDuration > 0 ? t + dt / outDuration : 1;
    if (engine::GameObject* piece = gm.Get())
      piece->transform().SetPosition(engine::Lerp(from, turningPoint, engine::Clamp01(t)));
    co_await engine::NextFrame();
  }
  t = 0;
  while (t < 1) {
    const float dt = world().time().deltaTime;
    t = backDuration > 0 ? t + dt / backDuration : 1;
    if (engine::GameObject* piece = gm.Get())
      piece->transform().SetPosition(engine::Lerp(turningPoint, to, engine::Clamp01(t)));
    co_await engine::NextFrame();
  }
  if (callback) callback();
}

void ShapeManagerScript::SetCurrentShapesCollidersActive(bool active) {
  for (const auto& slot : currentShapes)
    if (engine::GameObject* piece = slot.Get())
      if (auto* collider = piece->GetComponent<engine::BoxCollider2D>()) collider->SetEnabled(active);
}

void ShapeManagerScript::CenterBottomShapesPositionsAround(engine::Vec3 gridCenter) {
  engine::GameObject* middle = shapePositions[1].Get();
  if (middle == nullptr) return;
  // Read before the markers move, because the spawn point keeps its offset from the middle one:
  // middle x 5, spawn x 12 and a new centre of 8 put the spawn at 15.
  const engine::Vec3 oldMiddle = middle->transform().position();
  const float xs[3] = {gridCenter.x - BottomShapesOffset, gridCenter.x, gridCenter.x + BottomShapesOffset};
  for (int i = 0; i < 3; ++i) {
    if (engine::GameObject* marker = shapePositions[i].Get()) {
      engine::Vec3 p = marker->transform().position();
      p.x = xs[i];
      marker->transform().SetPosition(p);
    }
  }
  if (engine::GameObject* spawn = instantiatePosition.Get()) {
    const engine::Vec3 offset = spawn->transform().position() - oldMiddle;
    spawn->transform().SetPosition(middle->transform().position() + offset);
  }
}

// All three zones take the size of the piece passed in, so the latest call decides for the whole
// tray. A piece with neither component gives size 1.
void ShapeManagerScript::AdjustGrabZonesRenderSizeAndPosition(engine::GameObject& shape) {
  engine::Vec3 size{1, 1, 1};
  if (auto* square = shape.GetComponent<InputShapScript>())
    size = square->GetGrabZoneSize();
  else if (auto* hex = shape.GetComponent<HexaInputShapeScript>())
    size = hex->GetGrabZoneSize();
  for (int i = 0; i < 3; ++i) {
    if (engine::SpriteRenderer* zone = grabZoneRenderers[i].Get()) {
      zone->transform().localScale = size;
      zone->transform().SetPosition(ShapePosition(i));
    }
  }
}

float ShapeManagerScript::GrabZoneHeight() const {
  const engine::SpriteRenderer* zone = grabZoneRenderers[0].Get();
  return zone != nullptr ? zone->bounds().size.y : 0.0f;
}

bool ShapeManagerScript::CanCreateShapeNamed(const std::string& name) const {
  const auto* factory = Vantile::Shapes::ShapeFactory::Instance();
  return factory != nullptr && factory->CanCreateShapeNamed(name);
}

engine::GameObject* ShapeManagerScript::GetShapeNamed(const std::string& name, bool randomRotation) {
  PoolManager* pool = PoolManager::Instance();
  return pool != nullptr ? pool->GetShapeNamed(name, randomRotation) : nullptr;
}

std::string ShapeManagerScript::GetSinglePieceShapeName() const {
  const auto* factory = Vantile::Shapes::ShapeFactory::Instance();
  return factory != nullptr ? factory->GetSinglePieceShapeName() : std::string{};
}

// Falls back to the origin for an index outside the tray or an unset marker.
engine::Vec3 ShapeManagerScript::ShapePosition(int index) const {
  if (!IsTraySlot(index)) return {};
  const engine::GameObject* marker = shapePositions[index].Get();
  return marker != nullptr ? marker->transform().position() : engine::Vec3{};
}

// --- Rotation mode -----------------------------------------------------------------------------

void ShapeManagerScript::EnableRotationUI(bool enable) {
  SetActive(rotationToggleCanvas, enable);
  if (!enable) return;
  engine::Toggle* toggle = rotationToggle.Get();
  if (toggle == nullptr) return;
  _rotationToggleEnabled = toggle->isOn();
  // The label tells the mode as it is from the start, in the same words the switch later uses.
  if (engine::Text* label = rotationToggleLabel.Get())
    label->text = _rotationToggleEnabled ? rotationToggleOnText() : rotationToggleOffText();
  // Attached once, since EnableRotationUI may run again and a second handler would spawn the
  // floating text twice for one switch.
  if (!_subscribedToRotationToggle) {
    engine::Ref<ShapeManagerScript> self(this);
    toggle->onValueChanged.Add([self](bool on) {
      if (ShapeManagerScript* tray = self.Get()) tray->OnRotationToggleValueChange(on);
    });
    _subscribedToRotationToggle = true;
  }
}

bool ShapeManagerScript::GetRotationStatus() const {
  const engine::Toggle* toggle = rotationToggle.Get();
  return toggle != nullptr ? toggle->isOn() : _rotationToggleEnabled;
}

void ShapeManagerScript::OnRotationToggleValueChange(bool rotationEnabled) {
  SetActive(rotationHighlight, false);
  SetActive(rotationClickAnimation, false);
  // Set before the buttons are touched, because EnableRotationButton does nothing while the mode
  // is off.
  _rotationToggleEnabled = rotationEnabled;
  engine::Text* label = rotationToggleLabel.Get();
  if (!rotationEnabled) {
    if (label != nullptr) label->text = rotationToggleOffText();
    DisableAllRotationButtons();
    return;
  }
  if (label != nullptr) label->text = rotationToggleOnText();
  TryToEnableAllRotationButtons();
  if (DigitSpawnerScript* spawner = DigitSpawnerScript::Instance())
    spawner->SpawnText(Vantile::Localization::LocalizedTextFacade::RotationButtonsOnText(),
                       FloatingTextPosition());
}

void ShapeManagerScript::OnRotationButtonClick(int index) {
  if (!IsTraySlot(index)) return;
  if (currentShapes[index]) RotateShapeClockwise(currentShapes[index], 1);
}

// Makes the turns one after another: the end of each turn calls this method again with one fewer,
// so a request for 3 runs as 3, 2, 1 and the last turn refreshes the fit. The guards are tested
// before each turn, so the chain stops when the piece has left the tray or the mode was switched
// off.
void ShapeManagerScript::RotateShapeClockwise(engine::Ref<engine::GameObject> shape, int rotations) {
  engine::GameObject* piece = shape.Get();
  const int slot = SlotOf(piece);
  if (piece == nullptr || slot < 0 || rotations < 1) return;
  if (CantRotate(slot) || !IsRotatable(piece)) return;
  engine::Ref<ShapeManagerScript> self(this);
  std::function<void()> onTurnEnd = [self, shape, rotations, slot] {
    ShapeManagerScript* tray = self.Get();
    if (tray == nullptr) return;
    if (rotations == 1)
      tray->RefreshFitAfterTurn(slot);
    else
      tray->RotateShapeClockwise(shape, rotations - 1);
  };
  if (collaborators.turnPiece) {
    collaborators.turnPiece(*piece, std::move(onTurnEnd));
  } else if (auto* square = piece->GetComponent<InputShapScript>()) {
    square->RotateClockwise90Degrees(std::move(onTurnEnd));
  } else if (auto* hex = piece->GetComponent<HexaInputShapeScript>()) {
    hex->RotateClockwise180Degrees(std::move(onTurnEnd));
  }
}

bool ShapeManagerScript::CantRotate(int shapeIndex) const {
  if (!IsTraySlot(shapeIndex)) return true;
  return !currentShapes[shapeIndex] || Vantile::Tutorial::IsPlaying() || FadingOutPiece() || MovingPieceIn() ||
         !_rotationToggleEnabled;
}

// Waits because CantRotate would drop the request during a fade or slide. fitRotationVariant_ is
// used as the number of clockwise turns; with 0 the mode is still switched on but the piece keeps
// its orientation.
engine::Routine ShapeManagerScript::AutoRotateShapeClockwise(engine::Ref<engine::GameObject> shape,
                                                             int fitRotationVariant_) {
  while (FadingOutPiece() || MovingPieceIn()) co_await engine::NextFrame();
  // SetIsOn may switch the mode on through the attached handler, so the field is tested again
  // after it; otherwise the change could run twice.
  const bool wasOn = _rotationToggleEnabled;
  if (engine::Toggle* toggle = rotationToggle.Get()) toggle->SetIsOn(true);
  // Without the toggle's handler attached, switch the mode on here, with its label and buttons.
  if (!wasOn && !_rotationToggleEnabled) OnRotationToggleValueChange(true);
  RotateShapeClockwise(shape, fitRotationVariant_);
}

void ShapeManagerScript::EnableRotationButton(int shapePositionIndex) {
  if (!IsTraySlot(shapePositionIndex)) return;
  // A refused request isn't remembered; TryToEnableAllRotationButtons brings the buttons back when
  // the mode is switched on.
  if (Vantile::Tutorial::IsPlaying() || !_rotationToggleEnabled) return;
  SetActive(rotationIconCanvases[shapePositionIndex], true);
}

void ShapeManagerScript::DisableRotationButton(int shapePositionIndex) {
  if (IsTraySlot(shapePositionIndex)) SetActive(rotationIconCanvases[shapePositionIndex], false);
}

void ShapeManagerScript::TryToEnableAllRotationButtons() {
  for (int i = 0; i < 3; ++i)
    if (IsRotatable(currentShapes[i].Get())) EnableRotationButton(i);
}

void ShapeManagerScript::DisableAllRotationButtons() {
  for (int i = 0; i < 3; ++i) DisableRotationButton(i);
}

void ShapeManagerScript::HighlightRotation() {
  // The highlight draws attention to a switch that is off; OnRotationToggleValueChange hides it
  // again.
  if (_rotationToggleEnabled) return;
  SetActive(rotationHighlight, true);
  SetActive(rotationClickAnimation, true);
}

std::string ShapeManagerScript::rotationToggleOnText() {
  return Vantile::Localization::LocalizedTextFacade::RotationToggleOn();
}

std::string ShapeManagerScript::rotationToggleOffText() {
  return Vantile::Localization::LocalizedTextFacade::RotationToggleOff();
}

// --- Game end ----------------------------------------------------------------------------------

void ShapeManagerScript::HandleNoMoreMoves(Vantile::GameEvents eventToSend) {
  GridManagerScript* grid = GridManagerScript::Instance();
  // A fading board means this game's end sequence already runs: a second move check that found
  // no move at the same time adds nothing.
  if (grid != nullptr && grid->IsBoardFading()) return;
  DisableAllRotationButtons();
  OnNoMoreMoves.Invoke();
  // The saved game holds the tray that has no move, so a quit from here on comes back to this end.
  if (SaveGameManager* saves = SaveGameManager::Instance(); saves != nullptr && !Vantile::Tutorial::IsPlaying())
    saves->SaveState();
  if (grid != nullptr) {
    // GameEnded isn't called here but handed to the banner, which the fade's callback shows;
    // without a grid neither is reached from this method.
    grid->FadeBoard([] {
      if (Vantile::NoMovesBanner* banner = Vantile::NoMovesBanner::Instance()) banner->Show(&ShapeManagerScript::GameEnded);
    });
  }
  Vantile::AudioManager::PlayAudioClip(ConstanceAndTags::AUDIO_NO_MORE_MOVES, 1, 1);
  // Reads and clears the flag in one step, so it suppresses the event and the count for a single
  // ending, and a later one in the same session counts.
  if (std::exchange(_endResumed, false)) return;  // counted and reported before the relaunch
  Vantile::AnalyticsManager::SendEvent(eventToSend);
  Vantile::GameData::IncreaseGamesPlayed();
}

void ShapeManagerScript::GameEnded() {
  // A stored revive is spent at once, without asking; with none left the offer shows.
  const int revives = Vantile::GameData::CurrentGameModeReviveCount();
  // With 2 revives stored, 1 is written back and the board revives; with 0 the offer panel shows
  // and nothing is spent.
  if (revives < 1) {
    if (Vantile::UI::NoMoreMovesPanel* offer = Vantile::UI::NoMoreMovesPanel::Instance()) offer->Show();
    return;
  }
  Vantile::GameData::SetCurrentGameModeReviveCount(revives - 1);
  if (GridManagerScript* grid = GridManagerScript::Instance()) grid->Revive();
  Vantile::AudioManager::PlayAudioClip(ConstanceAndTags::AUDIO_MULTIPLE_ROW_CLEAR, 1, 1);
  if (DigitSpawnerScript* spawner = DigitSpawnerScript::Instance()) {
    engine::Camera* camera = engine::Camera::main();
    const float x = camera != nullptr ? camera->transform().position().x : 0.0f;
    spawner->SpawnText(Vantile::Localization::LocalizedTextFacade::ReviveUsedText(), {x, 0, 0});
  }
}

// --- Lifecycle and helpers ---------------------------------------------------------------------

void ShapeManagerScript::Awake() {
  shapeManagerInstance = engine::Ref<ShapeManagerScript>(this);
  // Buttons start hidden and are shown once a rotatable piece has its slot and the mode is on.
  for (const auto& button : rotationIconCanvases) SetActive(button, false);
}

void ShapeManagerScript::OnEnable() {
  // Both piece classes are subscribed whatever the board kind, and the ids are kept because
  // OnDisable needs them to remove the handlers.
  engine::Ref<ShapeManagerScript> self(this);
  auto highlight = [self] {
    if (ShapeManagerScript* tray = self.Get()) tray->HighlightRotation();
  };
  _squareHighlightRotationId = InputShapScript::HighlightRotation.Add(highlight);
  _hexHighlightRotationId = HexaInputShapeScript::HighlightRotation.Add(highlight);
}

void ShapeManagerScript::OnDisable() {
  InputShapScript::HighlightRotation.Remove(_squareHighlightRotationId);
  HexaInputShapeScript::HighlightRotation.Remove(_hexHighlightRotationId);
  _squareHighlightRotationId = 0;
  _hexHighlightRotationId = 0;
}

void ShapeManagerScript::SetSpriteForCurrentShape(engine::GameObject& shape) {
  // Advances before use and wraps past the last theme index, which is itself used: in a range of 1
  // to 5, 4 gives 5 and 5 gives 1. Without a sprite the renderers stay as they are, but the cells
  // still get the index.
  ++shapeSpriteIndex;
  if (shapeSpriteIndex > SceneManagerScript::themesEndIndex) shapeSpriteIndex = SceneManagerScript::themesStartIndex;
  engine::SpritePtr sprite;
  if (const SceneManagerScript* scene = SceneManagerScript::Instance())
    sprite = scene->GetCurrentThemeSprite(shapeSpriteIndex);
  if (sprite)
    for (engine::SpriteRenderer* renderer : shape.GetComponentsInChildren<engine::SpriteRenderer>(true))
      renderer->sprite = sprite;
  for (Vantile::ShapeScript* cell : shape.GetComponentsInChildren<Vantile::ShapeScript>(true))
    cell->spriteIndex = shapeSpriteIndex;
}

bool ShapeManagerScript::IsRotatable(const engine::GameObject* shape) {
  if (shape == nullptr) return false;
  if (const auto* square = shape->GetComponent<InputShapScript>()) return square->isRotatable;
  if (const auto* hex = shape->GetComponent<HexaInputShapeScript>()) return hex->isRotatable;
  return false;
}

void ShapeManagerScript::SendPositionIndex(engine::GameObject& shape, int index) {
  // Sent by name, so this code needn't know which piece component the object carries; the index
  // travels as text.
  shape.SendMessage("SetPositionIndex", std::to_string(index));
}

int ShapeManagerScript::SlotOf(const engine::GameObject* shape) const {
  // Without this test a null shape would match the first empty slot.
  if (shape == nullptr) return -1;
  for (int i = 0; i < 3; ++i)
    if (currentShapes[i].Get() == shape) return i;
  return -1;
}

void ShapeManagerScript::RefreshFitAfterTurn(int slot) {
  if (collaborators.refreshFit)
    collaborators.refreshFit(slot);
  else
    CheckShapeFits(slot);
}
