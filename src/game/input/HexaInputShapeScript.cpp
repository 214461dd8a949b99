// The hex piece's whole interactive life: tray, lift, follow, fit feedback, drop, half turns.
#include "game/input/HexaInputShapeScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Sequence.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/board/Banner.h"
#include "game/board/CellScript.h"
#include "game/board/ConstanceAndTags.h"
#include "game/board/GridManagerScript.h"
#include "game/board/ShapeScript.h"
#include "game/input/ShapeDrag.h"
#include "game/input/ShapeDragController.h"
#include "game/input/Tutorial.h"
#include "game/pieces/FitScan.h"
#include "game/pieces/ShapeData.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/pieces/ShapeUtil.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AudioManager.h"
#include "game/ui/GameUtils.h"
#include "game/ui/NoMoreMovesPanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/ScorePanel.h"

namespace {

using engine::Vec3;

constexpr Vec3 kTrayCellScale{1.5f, 1.5f, 1};
constexpr Vec3 kLiftedCellScale{1.1f, 1.1f, 1};
constexpr Vec3 kPlacedCellScale{1.5f, 1.5f, 1.5f};
constexpr int kLiftedSortingOrder = 10;
constexpr float kCarrierDepth = -4;
constexpr float kPlacedDepth = -3;
constexpr float kInstantSeconds = 0.0001f;
constexpr float kNotFittingAlpha = 0.4f;
constexpr float kNotFittingFadeSeconds = 1;
constexpr float kShakeDegrees = 25;
constexpr int kShakeVibrato = 6;
constexpr float kShakeElasticity = 1;

// While one of these panels shows, pieces neither lift nor fly back.
bool BlockingPanelShowing() {
  using namespace Vantile::UI;
  const PausePanel* pause = PausePanel::Instance();
  const ScorePanel* score = ScorePanel::Instance();
  const NoMoreMovesPanel* noMoves = NoMoreMovesPanel::Instance();
  return (pause != nullptr && pause->Active()) || (score != nullptr && score->Active()) ||
         (noMoves != nullptr && noMoves->Active());
}

void SetChildScales(engine::Transform& root, Vec3 scale) {
  for (engine::Transform* child : root.children()) child->localScale = scale;
}

}  // namespace

void HexaInputShapeScript::Init(const Vantile::Shapes::ShapeData& data,
                                const std::vector<engine::Ref<Vantile::ShapeScript>>& cells) {
  _data = std::make_shared<const Vantile::Shapes::ShapeData>(data);
  isRotatable = data.isRotatable;
  shapeCellStructure = data.shapeCellStructure;
  spriteRenderers.clear();
  for (const auto& cell : cells) {
    const Vantile::ShapeScript* block = cell.Get();
    spriteRenderers.emplace_back(block != nullptr ? block->gameObject().GetComponent<engine::SpriteRenderer>()
                                                  : nullptr);
  }
  pointerGrabCollider = gameObject().GetComponent<engine::BoxCollider2D>();
  if (gameObject().GetComponent<ShapeDrag>() == nullptr) gameObject().AddComponent<ShapeDrag>();
  if (engine::BoxCollider2D* grab = pointerGrabCollider.Get()) grab->size = {grabColliderSize, grabColliderSize};
  if (gameObject().activeInHierarchy()) StartRoutine(InitGridFitCollider());
}

void HexaInputShapeScript::SetPositionIndex(const std::string& index) {
  int parsed = -1;
  const char* end = index.data() + index.size();
  const auto [ptr, ec] = std::from_chars(index.data(), end, parsed);
  if (ec != std::errc() || ptr != end) {
    engine::Log::Error("SetPositionIndex: '" + index + "' is not a slot number");
    return;
  }
  _shapePositionIndex = parsed;
  if (const ShapeManagerScript* tray = ShapeManagerScript::Instance()) defaultPosition = tray->ShapePosition(parsed);
}

void HexaInputShapeScript::PickUp() {
  engine::Tweens::Complete(&gameObject());
  if (Vantile::Banner* banner = Vantile::Banner::Instance(); banner != nullptr && banner->IsActive()) banner->Hide();
  if (_firstTwoFittedShapeCoordinates.size() == 1) {
    hintWasRendered = true;
    ToggleHintOnBoard(_firstTwoFittedShapeCoordinates.front(), true);
  }
  for (const auto& r : spriteRenderers)
    if (r) r->sortingOrder = kLiftedSortingOrder;
  if (_shapeFitRotation != 0) ShowNoFitPanel();
  if (isRotatable)
    if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) tray->DisableRotationButton(_shapePositionIndex);
  OnShapePicked.Invoke();
}

void HexaInputShapeScript::Drag(engine::Vec2 pointerPosition) {
  if (isFitted) return;
  engine::World& w = world();
  if (!isPicked) {
    if (BlockingPanelShowing()) return;
    if (GridManagerScript* board = GridManagerScript::Instance()) {
      engine::SpritePtr sprite = !spriteRenderers.empty() && spriteRenderers.front() ? spriteRenderers.front()->sprite
                                                                                     : nullptr;
      board->OnPieceHoverBoard(true, std::move(sprite));
    }
    isPicked = true;
    StopAllRoutines();
    StartRoutine(IncreaseShapeDistance(0, JumpHeightDp * Vantile::GameUtils::DensityIndependentPixelsToWorldDistance(),
                                       kInstantSeconds));
    StartRoutine(ScaleTo(Vec3::One() * startScale, Vec3::One(), kInstantSeconds));
    SetChildScales(transform(), kLiftedCellScale);

    bool any = false;
    engine::Bounds all;
    for (const auto& r : spriteRenderers) {
      if (!r) continue;
      const engine::Bounds b = r->bounds();
      if (!any) {
        all = b;
        any = true;
      } else {
        all.Encapsulate(b);
      }
    }
    _pickedUpHalfHeight = any ? all.size.y * 0.5f : 0;

    if (engine::BoxCollider2D* fit = gridFitCollider.Get()) fit->SetEnabled(true);
    engine::GameObject* carrier = w.CreateGameObject("DragObject");
    carrier->transform().SetPosition(transform().position());
    dragObject = carrier;
    transform().SetParent(&carrier->transform(), true);
    if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) StartRoutine(tray->CheckIfCurrentShapesFit());
  }
  if (!isPicked || isFitted) return;

  const engine::Screen& screen = w.GetSystem<engine::Screen>();
  const float px = std::clamp(pointerPosition.x, 0.0f, static_cast<float>(screen.width()));
  const float py = std::clamp(pointerPosition.y, 0.0f, static_cast<float>(screen.height()));
  const engine::Camera* cam = engine::Camera::main(w);
  engine::GameObject* carrier = dragObject.Get();
  if (cam == nullptr || carrier == nullptr) return;
  const Vec3 pointer = cam->ScreenToWorldPoint({px, py, 0});
  const float top = cam->ScreenToWorldPoint({0, static_cast<float>(screen.height()), 0}).y;

  transform().localPosition = {0, shapeDistance + _pickedUpHalfHeight, 0};
  const Vec3 target{pointer.x, pointer.y, kCarrierDepth};
  const Vec3 old = carrier->transform().position();
  const float t = engine::Clamp01(w.time().deltaTime * _movementLerpSpeed);
  carrier->transform().SetPosition(old + (target - old) * t);
  Vec3 piece = transform().position();
  if (piece.y > top) {
    piece.y = top;
    transform().SetPosition(piece);
  }
}

void HexaInputShapeScript::Drop(bool forceDropToBottom) {
  isPicked = false;
  shapeDistance = 0;
  ShapeManagerScript* tray = ShapeManagerScript::Instance();
  transform().SetParent(tray != nullptr ? &tray->transform() : nullptr, true);
  if (engine::GameObject* carrier = dragObject.Get()) world().Destroy(carrier);
  dragObject = nullptr;
  GridManagerScript* board = GridManagerScript::Instance();
  if (board != nullptr) board->OnPieceHoverBoard(false);

  const int cellCount = static_cast<int>(shapeCellStructure.size());
  if (forceDropToBottom || InTutorialAndShapeNotOverTargetPosition()) {
    ResetPosition();
  } else if (board != nullptr && _fittedBoardCoordinates && board->GetHighlightNumber() == cellCount) {
    // Placing needs the cells the highlight came from; a count that matches by chance is not enough.
    isFitted = true;
    FitShapeToGrid();
  } else if (board != nullptr && highlightStayTimer > 0 && _fittedBoardCoordinates) {
    HighlightFittedCoordinates();
    isFitted = true;
    FitShapeToGrid();
  } else {
    ResetPosition();
  }

  for (const auto& r : spriteRenderers)
    if (r) r->sortingOrder = 0;
  highlightStayTimer = 0;
  if (board != nullptr) board->ClearHighlights();
  if (Vantile::Banner* banner = Vantile::Banner::Instance()) banner->HideBanner();
  if (hintWasRendered) {
    hintWasRendered = false;
    if (board != nullptr) board->ClearHints();
  }
  OnShapeDropped.Invoke();
}

void HexaInputShapeScript::CheckFit(Vector2Int boardSquareHexCoordinate, engine::Vec2 cellWorldPos) {
  GridManagerScript* board = GridManagerScript::Instance();
  if (board == nullptr) return;
  lastSeenShapeCoordinates = boardSquareHexCoordinate;
  std::optional<Placement> fit;
  if (!InTutorialAndShapeNotOverTargetPosition()) fit = CheckFitAtLocation(boardSquareHexCoordinate, shapeCellStructure);
  board->ClearHighlights();
  if (fit) {
    _lastSeenFitCellPos = cellWorldPos;
    highlightStayTimer = 0;
    const bool samePlace = _fittedBoardCoordinates && !_fittedBoardCoordinates->empty() &&
                           _fittedBoardCoordinates->front() == boardSquareHexCoordinate;
    _fittedBoardCoordinates = std::move(fit);
    HighlightFittedCoordinates();
    // The preview is only worth recomputing when the piece moved to another place.
    if (!samePlace) {
      std::vector<std::optional<Vector2Int>> preview(_fittedBoardCoordinates->begin(), _fittedBoardCoordinates->end());
      board->StartRoutine(board->ShowPossibleLineClearsCoroutine(std::move(preview)));
    }
  } else if (Vantile::Tutorial::IsPlaying()) {
    _fittedBoardCoordinates.reset();
    board->ResetColors();
  } else if (_fittedBoardCoordinates) {
    ArmHighlightStayTimer();
    HighlightFittedCoordinates();
  }
}

void HexaInputShapeScript::EnableHighlightOnLastFitPos() {
  ArmHighlightStayTimer();
  if (_fittedBoardCoordinates) HighlightFittedCoordinates();
}

void HexaInputShapeScript::NoFit() { ArmHighlightStayTimer(); }

std::optional<HexaInputShapeScript::Placement> HexaInputShapeScript::CheckFitAtLocation(
    Vector2Int boardSquareCoordinate, const CellStructure& cellStructure) {
  const GridManagerScript* grid = GridManagerScript::Instance();
  if (grid == nullptr) return std::nullopt;
  return Vantile::FitScan::CheckFitAtLocation(
      [grid](Vector2Int c) { return grid->GetClearanceGridValue(c); }, boardSquareCoordinate,
      cellStructure, /*hex=*/true);
}

void HexaInputShapeScript::UpdateFitStatus(int newShapeFitStatus) {
  const int status = std::clamp(newShapeFitStatus, -1, 1);
  if (status != _shapeFitRotation) {
    const bool wasFitting = _shapeFitRotation == 0;
    _shapeFitRotation = status;
    RunFitStatusAnimation(wasFitting);
  }
  _justRotated = false;
}

void HexaInputShapeScript::RunFitStatusAnimation(bool wasFittingOnPreviousCheck) {
  engine::Tweens::Complete(&gameObject());
  const bool fits = ShapeFitsAtCurrentRotation();
  if (!fits && wasFittingOnPreviousCheck) {
    Vantile::AudioManager::PlayAudioClip(ConstanceAndTags::AUDIO_PIECE_CANT_FIT, 1, 1);
    if (!isPicked && !_justRotated && !_isRotating) {
      _fadingOut = true;
      if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) tray->SetFadingOutPiece(true);
      // The punch takes the x, y, z of the root's rotation quaternion (a turn about z only).
      const float halfAngle = transform().rotationZ() * engine::kDeg2Rad * 0.5f;
      const Vec3 punch{0, 0, std::sin(halfAngle) + kShakeDegrees};
      engine::Ref<HexaInputShapeScript> self(this);
      engine::Tweens::DOPunchRotation(transform(), punch, FadingDuration, kShakeVibrato, kShakeElasticity)
          .OnComplete([self] {
            if (HexaInputShapeScript* live = self.Get()) live->OnCompleteFadingOut();
          });
    }
  }
  const float fadeTime = (fits || isPicked) ? 0 : kNotFittingFadeSeconds;
  const float alpha = fits ? 1 : kNotFittingAlpha;
  for (const auto& ref : spriteRenderers) {
    engine::SpriteRenderer* r = ref.Get();
    if (r == nullptr) continue;
    engine::Tweens::Kill(r);
    if (fadeTime <= 0)
      r->color.a = alpha;  // at once, not at the next tween step
    else
      engine::Tweens::DOFade(*r, alpha, fadeTime);
  }
}

void HexaInputShapeScript::OnCompleteFadingOut() {
  _fadingOut = false;
  if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) tray->SetFadingOutPiece(false);
}

void HexaInputShapeScript::ShowNoFitPanel() {
  Vantile::Banner* banner = Vantile::Banner::Instance();
  if (banner == nullptr) return;
  if (_shapeFitRotation == -1) {
    banner->Show("Piece does not \nfit anywhere", "");
    return;
  }
  const ShapeManagerScript* tray = ShapeManagerScript::Instance();
  const bool rotationOn = tray != nullptr && tray->GetRotationStatus();
  banner->Show("Piece must be \nrotated to fit",
               rotationOn ? "Drop and tap piece to rotate" : "Click the flashing rotate button");
  HighlightRotation.Invoke();
}

void HexaInputShapeScript::ToggleHintOnBoard(const Placement& fittedShapeCoords, bool state) {
  const GridManagerScript* board = GridManagerScript::Instance();
  if (board == nullptr) return;
  for (const Vector2Int c : fittedShapeCoords) {
    if (c.x < 0 || c.y < 0 || c.x >= board->GridWidth() || c.y >= board->GridHeight()) continue;
    if (CellScript* cell = board->GetCellGridValue(c)) cell->SetAndRenderAsHint(state);
  }
}

void HexaInputShapeScript::RotateClockwise180Degrees(std::function<void()> onRotationEnd) {
  if (!isRotatable) {
    engine::Log::Error("Attempt at rotation on non-rotatable Shape");
    return;
  }
  if (_isRotating) {
    engine::Log::Warning("Attempt at rotation on already rotating Shape");
    return;
  }
  _isRotating = true;
  engine::Sequence sequence = engine::Sequence::Create(&world());
  sequence.Append(engine::Tweens::DORotateZ(transform(), transform().rotationZ() - 180, ClockwiseRotationDuration));
  // The cells turn back the other way so their pictures keep their screen orientation.
  for (engine::Transform* cell : transform().children())
    sequence.Join(
        engine::Tweens::DOLocalRotateZ(*cell, cell->localEulerAngles.z + 180, ClockwiseRotationDuration));
  engine::Ref<HexaInputShapeScript> self(this);
  sequence.OnComplete([self, onRotationEnd = std::move(onRotationEnd)] {
    HexaInputShapeScript* live = self.Get();
    if (live == nullptr) return;
    live->_isRotating = false;
    live->_justRotated = true;
    if (onRotationEnd) onRotationEnd();
  });
  shapeCellStructure = Vantile::ShapeUtil::RotateClockwise180Degrees(shapeCellStructure);
}

void HexaInputShapeScript::RotateClockwise180DegreesInstantly() {
  _isRotating = true;
  if (!gameObject().activeInHierarchy()) {
    // No routine can run on an inactive piece; turn it now rather than leave it "rotating" forever.
    transform().localEulerAngles.z -= 180;
    for (engine::Transform* cell : transform().children()) cell->localEulerAngles.z += 180;
    shapeCellStructure = Vantile::ShapeUtil::RotateClockwise180Degrees(shapeCellStructure);
    _isRotating = false;
    return;
  }
  StartRoutine(RotateInstantly());
}

engine::Vec3 HexaInputShapeScript::GetGrabZoneSize() const {
  const engine::BoxCollider2D* grab = pointerGrabCollider.Get();
  if (grab == nullptr) return {0, 0, 0};
  const Vec3 scale = transform().localScale;
  return {grab->size.x * scale.x, grab->size.y * scale.y, 0};
}

void HexaInputShapeScript::OnEnable() {
  if (_data) shapeCellStructure = _data->shapeCellStructure;
  transform().localEulerAngles = {0, 0, 0};
  for (engine::Transform* cell : transform().children()) cell->localEulerAngles = {0, 0, 0};

  engine::Ref<HexaInputShapeScript> self(this);
  if (GridManagerScript* board = GridManagerScript::Instance()) {
    _clearedTilesBoard = board;
    _clearedTilesSubscription = board->OnClearedTiles.Add([self] {
      if (HexaInputShapeScript* live = self.Get()) live->CheckRemainingChildren();
    });
  }
  _fittedBoardCoordinates.reset();
  isPicked = false;
  isFitted = false;
  StartRoutine(InitGridFitCollider());
  _pickedUpSubscription = Vantile::ShapeDragController::OnShapePickedUp.Add([self](engine::GameObject* picked) {
    if (HexaInputShapeScript* live = self.Get()) live->CheckOnDrop(picked);
  });
}

void HexaInputShapeScript::OnDisable() {
  if (GridManagerScript* board = _clearedTilesBoard.Get()) board->OnClearedTiles.Remove(_clearedTilesSubscription);
  _clearedTilesBoard = nullptr;
  _clearedTilesSubscription = 0;
  Vantile::ShapeDragController::OnShapePickedUp.Remove(_pickedUpSubscription);
  _pickedUpSubscription = 0;
}

void HexaInputShapeScript::OnDestroy() {
  OnShapePicked.Clear();
  OnShapeDropped.Clear();
  if (_fadingOut)
    if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) tray->SetFadingOutPiece(false);
}

void HexaInputShapeScript::Update() { RunHighlightCheck(); }

bool HexaInputShapeScript::OnMessage(std::string_view message, const engine::MessageArg& arg) {
  if (message != "SetPositionIndex") return false;
  if (const auto* text = std::get_if<std::string>(&arg))
    SetPositionIndex(*text);
  else if (const auto* number = std::get_if<int>(&arg))
    SetPositionIndex(std::to_string(*number));
  else
    engine::Log::Error("SetPositionIndex needs the slot number");
  return true;
}

void HexaInputShapeScript::FitShapeToGrid() {
  GridManagerScript* board = GridManagerScript::Instance();
  if (board == nullptr || !_fittedBoardCoordinates) return;
  StopAllRoutines();
  transform().localScale = Vec3::One();
  const Placement& coordinates = *_fittedBoardCoordinates;
  for (size_t i = 0; i < coordinates.size(); ++i) {
    const Vector2Int c = coordinates[i];
    // The factory names the cells by their index in the structure.
    engine::Transform* cell = transform().Find(std::to_string(i));
    if (cell == nullptr) {
      engine::Log::Error("Hex piece '" + gameObject().name() + "' has no cell named " + std::to_string(i));
      continue;
    }
    cell->localScale = kPlacedCellScale;
    board->SetClearanceGridValue(c, 1);
    CellScript* boardCell = board->GetCellGridValue(c);
    if (boardCell != nullptr) boardCell->SetHighlight(false, nullptr);
    board->SetFittedShapeGridValue(c, cell->gameObject().GetComponent<Vantile::ShapeScript>());
    const Vec3 at = boardCell != nullptr ? boardCell->transform().position() : cell->position();
    cell->SetPosition({at.x, at.y, kPlacedDepth});
  }
  if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) tray->SetShapeFreePosition(_shapePositionIndex);

  Vec3 spawn = transform().position();
  for (const engine::Transform* cell : transform().children()) spawn.y = std::max(spawn.y, cell->position().y);
  board->StartRoutine(board->ClearCompletedRowsColumnsCoroutine(transform().childCount(), spawn));
  Vantile::AudioManager::PlayAudioClip(ConstanceAndTags::AUDIO_OBJECT_PLACE, 1, 1);
  if (engine::BoxCollider2D* grab = pointerGrabCollider.Get()) world().Destroy(grab);
  if (engine::BoxCollider2D* fit = gridFitCollider.Get()) world().Destroy(fit);
  Vantile::AnalyticsManager::SendEvent(Vantile::GameEvents::drop_hex);
}

void HexaInputShapeScript::ResetPosition() {
  if (isPicked || isFitted || BlockingPanelShowing()) return;
  StartRoutine(ScaleTo(Vec3::One(), Vec3::One() * startScale, kInstantSeconds));
  StartRoutine(MoveTo(transform().position(), defaultPosition, kInstantSeconds));
  SetChildScales(transform(), kTrayCellScale);
  if (engine::BoxCollider2D* fit = gridFitCollider.Get()) fit->SetEnabled(false);
  if (isRotatable)
    if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) tray->EnableRotationButton(_shapePositionIndex);
}

void HexaInputShapeScript::RunHighlightCheck() {
  if (highlightStayTimer <= 0) return;
  highlightStayTimer -= world().time().deltaTime;
  GridManagerScript* board = GridManagerScript::Instance();
  const engine::Transform* cell0 = gridFitCollider ? &gridFitCollider->transform()
                                                   : (transform().childCount() > 0 ? transform().GetChild(0) : nullptr);
  bool tooFar = false;
  if (cell0 != nullptr && board != nullptr) {
    const engine::Vec2 offset = cell0->position().xy() - _lastSeenFitCellPos;
    tooFar = offset.Length() > CellDistanceToDropHighlight * board->CellDiameter();
  }
  if (highlightStayTimer > 0 && !tooFar) return;
  lastSeenShapeCoordinates.reset();
  highlightStayTimer = 0;
  _fittedBoardCoordinates.reset();
  if (board != nullptr) {
    board->ResetClearPreviews();
    board->ClearHighlights();
    board->ResetColors();
  }
}

void HexaInputShapeScript::ArmHighlightStayTimer() {
  // A running grace period is not extended.
  if (highlightStayTimer <= 0) highlightStayTimer = HighlightStayTimerMax;
}

void HexaInputShapeScript::HighlightFittedCoordinates() {
  const GridManagerScript* board = GridManagerScript::Instance();
  if (board == nullptr || !_fittedBoardCoordinates) return;
  engine::SpritePtr sprite = !spriteRenderers.empty() && spriteRenderers.front() ? spriteRenderers.front()->sprite
                                                                                 : nullptr;
  for (const Vector2Int c : *_fittedBoardCoordinates)
    if (CellScript* cell = board->GetCellGridValue(c)) cell->SetHighlight(true, sprite);
}

bool HexaInputShapeScript::InTutorialAndShapeNotOverTargetPosition() const {
  const Vantile::Tutorial* tutorial = Vantile::Tutorial::Instance();
  return tutorial != nullptr && tutorial->PlayingTutorial() && lastSeenShapeCoordinates != tutorial->Target();
}

void HexaInputShapeScript::CheckRemainingChildren() {
  // Cells cleared this frame are still children until the end of the frame; they do not count.
  for (const engine::Transform* child : transform().children())
    if (!child->gameObject().destroyPending()) return;
  world().Destroy(&gameObject());
}

void HexaInputShapeScript::CheckOnDrop(engine::GameObject* pickedUpShape) {
  if (isPicked && pickedUpShape != nullptr && pickedUpShape != &gameObject()) Drop(true);
}

engine::Routine HexaInputShapeScript::InitGridFitCollider() {
  for (int i = 0; i < transform().childCount(); ++i) {
    if (auto* collider = transform().GetChild(i)->gameObject().GetComponent<engine::BoxCollider2D>()) {
      collider->SetEnabled(false);
      gridFitCollider = collider;
      co_return;
    }
    co_await engine::NextFrame();
  }
}

engine::Routine HexaInputShapeScript::IncreaseShapeDistance(float from, float to, float time) {
  float t = 0;
  const float rate = 1 / time;
  do {
    t += rate * world().time().deltaTime;
    shapeDistance = from + (to - from) * engine::Clamp01(t);
    co_await engine::NextFrame();
  } while (t < 1);
  shapeDistance = to;
}

engine::Routine HexaInputShapeScript::ScaleTo(engine::Vec3 from, engine::Vec3 to, float time) {
  float t = 0;
  const float rate = 1 / time;
  do {
    t += rate * world().time().deltaTime;
    transform().localScale = engine::Lerp(from, to, engine::Clamp01(t));
    // The grab zone keeps its tray size in the world whatever the piece's scale.
    if (engine::BoxCollider2D* grab = pointerGrabCollider.Get(); grab != nullptr && transform().localScale.x != 0) {
      const float side = startScale / transform().localScale.x * grabColliderSize;
      grab->size = {side, side};
    }
    co_await engine::NextFrame();
  } while (t < 1);
}

engine::Routine HexaInputShapeScript::MoveTo(engine::Vec3 from, engine::Vec3 to, float time) {
  float t = 0;
  const float rate = 1 / time;
  do {
    t += rate * world().time().deltaTime;
    transform().SetPosition(engine::Lerp(from, to, engine::Clamp01(t)));
    co_await engine::NextFrame();
  } while (t < 1);
  if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) tray->ResetShapePosition();
}

engine::Routine HexaInputShapeScript::RotateInstantly() {
  co_await engine::NextFrame();
  transform().localEulerAngles.z -= 180;
  for (engine::Transform* cell : transform().children()) cell->localEulerAngles.z += 180;
  shapeCellStructure = Vantile::ShapeUtil::RotateClockwise180Degrees(shapeCellStructure);
  _isRotating = false;
}
