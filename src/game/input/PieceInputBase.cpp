/*
 * Carries a piece from tray slot to board cells or back. PickUp prepares it, the first Drag that
 * no panel blocks lifts it onto a carrier, and cell contacts reported through CheckFit store the
 * latest fitting placement in _fittedBoardCoordinates. Drop then reads that placement, the board's
 * highlight count and highlightStayTimer to choose between FitShapeToGrid and ResetPosition.
 * isPicked and isFitted gate nearly every step, so the order in which they change matters. Update
 * times the highlight's grace period, while size, lift and return flight run as routines that a
 * new lift or a placement stops.
 */
#include "game/input/PieceInputBase.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "engine/Bounds.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Easing.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/base/ConstanceAndTags.h"
#include "game/base/Logging.h"
#include "game/board/Banner.h"
#include "game/board/CellScript.h"
#include "game/board/GridManagerScript.h"
#include "game/board/LayoutManager.h"
#include "game/board/ShapeScript.h"
#include "game/input/ShapeDrag.h"
#include "game/input/ShapeDragController.h"
#include "game/input/Tutorial.h"
#include "game/pieces/FitScan.h"
#include "game/pieces/ShapeData.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/LocalizedTextFacade.h"
#include "game/ui/GameUtils.h"
#include "game/ui/NoMoreMovesPanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/ScorePanel.h"

namespace {

constexpr int kLiftedSortingOrder = 10;
constexpr float kCarrierDepth = -4;
constexpr float kPlacedDepth = -3;
// Every size and lift routine of a piece finishes in its first step.
constexpr float kSnapTime = 0.0001f;
// A piece let go where it cannot land flies back to its slot in this time, slowing as it arrives,
// so the eye follows it home.
constexpr float kReturnTime = 0.2f;
constexpr float kNotFittingAlpha = 0.4f;
constexpr float kFadeOutTime = 1;
constexpr float kShakeAngle = 25;
constexpr int kShakeVibrato = 6;
constexpr float kShakeElasticity = 1;

// A pause, score or revive panel takes the input away from the pieces.
bool AnyBlockingPanelShowing() {
  // A panel that has no instance counts as not showing.
  auto* pause = Vantile::UI::PausePanel::Instance();
  auto* score = Vantile::UI::ScorePanel::Instance();
  auto* noMoves = Vantile::UI::NoMoreMovesPanel::Instance();
  return (pause != nullptr && pause->Active()) || (score != nullptr && score->Active()) ||
         (noMoves != nullptr && noMoves->Active());
}

// The tray is shrunk on its own on screens too narrow for its plates; a piece leaving it for the
// board or the hand takes the board's size again.
float BoardScaleInTray() {
  // Gives the inverse of the tray's shrink: a fit of 0.8 yields 1.25, so 0.8 * 1.25 restores full
  // size. Without a layout manager, or with a fit of zero or less, the factor is 1, which also
  // avoids dividing by zero.
  const auto* layout = Vantile::Managers::LayoutManager::Instance();
  const float fit = layout != nullptr ? layout->TrayFit() : 1;
  return fit > 0 ? 1 / fit : 1;
}

void SetSortingOrder(const std::vector<engine::Ref<engine::SpriteRenderer>>& renderers, int order) {
  for (const auto& renderer : renderers)
    if (renderer) renderer->sortingOrder = order;
}

// Sets the direct children only. The root's own scale is handled apart from this by ScaleTo, and
// what is seen is the product of both.
void SetCellScales(engine::Transform& root, engine::Vec3 scale) {
  for (int i = 0; i < root.childCount(); ++i) root.GetChild(i)->localScale = scale;
}

}  // namespace

void PieceInputBase::Init(const Vantile::Shapes::ShapeData& data,
                          const std::vector<engine::Ref<Vantile::ShapeScript>>& cells) {
  // Keeps a copy of its own, because OnEnable restores the unturned cell structure from it long
  // after the caller's reference may be gone.
  _data = std::make_shared<const Vantile::Shapes::ShapeData>(data);
  isRotatable = data.isRotatable;
  shapeCellStructure = data.shapeCellStructure;
  ReadShapeData(data);

  spriteRenderers.clear();
  for (const auto& cell : cells) {
    // A cell without a renderer still gets an empty entry, so the list stays parallel to `cells`
    // and its front entry belongs to cell 0, as CellZeroSprite expects. Loops over the list
    // therefore have to skip empty entries.
    engine::SpriteRenderer* renderer = nullptr;
    if (cell) {
      renderer = cell->SpriteRenderer().Get();
      if (renderer == nullptr) renderer = cell->gameObject().GetComponent<engine::SpriteRenderer>();
    }
    spriteRenderers.emplace_back(renderer);
  }

  pointerGrabCollider = gameObject().GetComponent<engine::BoxCollider2D>();
  // Added only when absent, so a template that already carries the component does not end up with
  // two.
  if (gameObject().GetComponent<ShapeDrag>() == nullptr) gameObject().AddComponent<ShapeDrag>();
  if (pointerGrabCollider) pointerGrabCollider->size = {grabColliderSize, grabColliderSize};
  // An inactive piece skips this; OnEnable starts the same search when it is activated.
  if (isActiveAndEnabled()) StartRoutine(InitGridFitCollider());
}

// Accepts exactly "0", "1" or "2". Parsing must consume the whole text, so "", "1a" and " 1" are
// refused, as are "3", "-1" and numbers too large for an int. A refused index is logged and leaves
// the old slot and default position as they were.
void PieceInputBase::SetPositionIndex(const std::string& index) {
  int value = -1;
  const char* first = index.data();
  const char* last = first + index.size();
  auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || value < 0 || value > 2) {
    Vantile::Logging::LogError("SetPositionIndex: not a tray slot: \"" + index + "\"");
    return;
  }
  _shapePositionIndex = value;
  // Without a tray the slot is still stored, but defaultPosition, the target of the return flight,
  // keeps its old value.
  if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) defaultPosition = tray->ShapePosition(value);
}

void PieceInputBase::PickUp() {
  OnPickUp();
  // A running shake or turn jumps to its end, so the piece is picked up in its final pose and the
  // shake's completion releases the tray's rotation lock.
  engine::Tweens::Complete(&gameObject());
  // Any banner already up is hidden before ShowNoFitPanel may show a new one; the other way round
  // would hide the new message at once.
  if (Vantile::Banner* banner = Vantile::Banner::Live(); banner != nullptr && banner->IsActive()) banner->Hide();
  TryShowHintOnBoard();
  SetSortingOrder(spriteRenderers, kLiftedSortingOrder);
  if (_shapeFitRotation != 0) ShowNoFitPanel();
  // The slot's rotation button stays disabled while the piece is in hand. ResetPosition enables it
  // again on the way home.
  if (isRotatable)
    if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) tray->DisableRotationButton(_shapePositionIndex);
  OnShapePicked.Invoke();
}

void PieceInputBase::Drag(engine::Vec2 pointerPosition) {
  if (isFitted) return;
  // Lift refuses while a panel is showing and leaves isPicked false, so the next Drag call tries
  // again. The check below ends this call in that case.
  if (!isPicked) Lift();
  if (!isPicked || !dragObject) return;

  const engine::Screen& screen = world().GetSystem<engine::Screen>();
  engine::Camera* camera = engine::Camera::main(world());
  if (camera == nullptr) return;
  auto width = static_cast<float>(screen.width());
  auto height = static_cast<float>(screen.height());
  // Pointer positions outside the window are pulled to its edge, so the carrier's target stays
  // within the visible area.
  engine::Vec3 clamped{std::clamp(pointerPosition.x, 0.0f, width), std::clamp(pointerPosition.y, 0.0f, height), 0};
  engine::Vec3 target = camera->ScreenToWorldPoint(clamped);
  float top = camera->ScreenToWorldPoint({0, height, 0}).y;

  // Places the root above the carrier by the lift plus half the piece's height, so tall pieces
  // clear the finger too: a lift of 2 and a half height of 1.5 give 3.5. It is set afresh on each
  // call, which also discards the previous call's correction at the top edge.
  transform().localPosition = {0, shapeDistance + _pickedUpHalfHeight, 0};
  engine::Transform& carrier = dragObject->transform();
  engine::Vec3 old = carrier.position();
  // The share of the remaining way covered in this call. At speed 100 a frame of 10 ms or longer
  // gives 1 and the carrier reaches the target at once; a 5 ms frame gives 0.5 and covers half the
  // distance.
  float t = engine::Clamp01(world().time().deltaTime * _movementLerpSpeed);
  carrier.SetPosition(old + (engine::Vec3{target.x, target.y, kCarrierDepth} - old) * t);

  engine::Vec3 now = transform().position();
  // The root rides above the finger, so near the top edge it could leave the screen while the
  // finger is still on it. Only the piece is held back; the carrier keeps following.
  if (now.y > top) transform().SetPosition({now.x, top, now.z});
}

void PieceInputBase::Lift() {
  if (AnyBlockingPanelShowing()) return;
  GridManagerScript* board = GridManagerScript::Instance();
  if (board != nullptr) board->OnPieceHoverBoard(true, CellZeroSprite());
  isPicked = true;
  // Ends a return flight that would pull against the finger. It has to come before the
  // StartRoutine calls below, since the default version stops whatever routines the piece has
  // running.
  StopRoutinesForLift();

  // The lift is given in density-independent pixels and converted to world units, so the gap above
  // the finger looks alike on screens of different density.
  float lift = JumpHeightDp * Vantile::GameUtils::DensityIndependentPixelsToWorldDistance();
  StartRoutine(IncreaseShapeDistance(0, lift, kSnapTime));
  StartRoutine(ScaleTo(engine::Vec3::One() * startScale, engine::Vec3::One(), kSnapTime));
  SetCellScales(transform(), _style.liftedCellScale);

  bool any = false;
  engine::Bounds all{};
  for (const auto& renderer : spriteRenderers) {
    if (!renderer) continue;
    engine::Bounds b = renderer->bounds();
    // The first live renderer supplies the starting box. Growing the default-made box instead
    // would pull its own position into the result. With no live renderer the half height becomes
    // 0.
    if (any) {
      all.Encapsulate(b);
    } else {
      all = b;
      any = true;
    }
  }
  _pickedUpHalfHeight = any ? all.size.y * 0.5f : 0;

  // The collider that meets the board cells is on only from the lift until the piece is placed or
  // sent home, so a piece waiting in the tray reports no contacts.
  if (gridFitCollider) gridFitCollider->SetEnabled(true);

  engine::GameObject* carrier = world().CreateGameObject(_style.carrierName);
  // The carrier starts where the piece is, so taking it as parent causes no jump; Drag then moves
  // it towards the pointer.
  carrier->transform().SetPosition(transform().position());
  carrier->transform().localEulerAngles = {0, 0, 0};
  transform().SetParent(&carrier->transform(), true);
  // Changing the parent keeps the world size, which still contains the tray's shrink. With a tray
  // fit of 0.8, a full-size root arrives with local scale 0.8 and is brought back to 1 by the
  // factor 1.25.
  transform().localScale = transform().localScale * BoardScaleInTray();
  dragObject = carrier;

  if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) StartRoutine(tray->CheckIfCurrentShapesFit());
}

void PieceInputBase::Drop(bool forceDropToBottom) {
  // Taken before the branches below can set isFitted, so a drop that arrives after the placement
  // can be told apart from the one that places the piece.
  bool wasFitted = isFitted;
  // Must be cleared before ResetPosition runs, which does nothing for a piece still marked as
  // picked.
  isPicked = false;
  shapeDistance = 0;

  ShapeManagerScript* tray = ShapeManagerScript::Instance();
  // The piece leaves the carrier before the carrier is destroyed; as its child it would be
  // destroyed with it.
  transform().SetParent(tray != nullptr ? &tray->transform() : nullptr, true);
  if (dragObject) world().Destroy(dragObject.Get());
  dragObject.Reset();

  GridManagerScript* board = GridManagerScript::Instance();
  if (board != nullptr) board->OnPieceHoverBoard(false);

  // Placing needs the cells the highlight came from; a highlight count that matches by chance
  // is not enough.
  const bool haveFit = board != nullptr && _fittedBoardCoordinates.has_value();
  if (wasFitted) {
    // Already on the board: a late drop has nothing left to decide.
  } else if (forceDropToBottom || InTutorialAndShapeNotOverTargetPosition()) {
    ResetPosition();
  } else if (haveFit && board->GetHighlightNumber() == static_cast<int>(shapeCellStructure.size())) {
    isFitted = true;
    FitShapeToGrid();
  } else if (haveFit && highlightStayTimer > 0) {
    HighlightFittedCoordinates();
    isFitted = true;
    FitShapeToGrid();
  } else {
    ResetPosition();
  }

  // From here on the steps are shared by placed, returned and late drops alike, so OnShapeDropped
  // listeners must read isFitted to learn the outcome.
  SetSortingOrder(spriteRenderers, 0);
  highlightStayTimer = 0;
  ClearDropFeedback(board);
  OnShapeDropped.Invoke();
}

void PieceInputBase::CheckFit(Vector2Int anchor, engine::Vec2 cellWorldPos) {
  // The highlights and the preview belong to the piece in the finger, never to a placed one.
  if (isFitted) return;
  // Stored before the tutorial test, because that test compares this very value with the target
  // cell.
  lastSeenShapeCoordinates = anchor;
  std::optional<Placement> fit;
  if (!InTutorialAndShapeNotOverTargetPosition()) fit = FitAtAnchor(anchor);

  GridManagerScript* board = GridManagerScript::Instance();
  // Old highlights go on each contact; the branches below draw the new placement or redraw the
  // remembered one.
  if (board != nullptr) board->ClearHighlights();

  if (fit) {
    _lastSeenFitCellPos = cellWorldPos;
    highlightStayTimer = 0;
    // Compared before the stored placement is replaced below; afterwards the anchor would be
    // checked against its own placement.
    bool samePlace = _fittedBoardCoordinates && !_fittedBoardCoordinates->empty() &&
                     _fittedBoardCoordinates->front() == anchor;
    _fittedBoardCoordinates = std::move(fit);
    HighlightFittedCoordinates();
    // The preview of the lines this drop would complete only changes when the anchor does.
    if (!samePlace && board != nullptr) {
      std::vector<std::optional<Vector2Int>> cells(_fittedBoardCoordinates->begin(), _fittedBoardCoordinates->end());
      board->StartRoutine(board->ShowPossibleLineClearsCoroutine(std::move(cells)));
    }
  } else if (Vantile::Tutorial::IsPlaying()) {
    _fittedBoardCoordinates.reset();
    if (board != nullptr) board->ResetColors();
  } else if (_fittedBoardCoordinates) {
    ArmHighlightStayTimer();
    HighlightFittedCoordinates();
  }
}

void PieceInputBase::EnableHighlightOnLastFitPos() {
  if (isFitted) return;
  ArmHighlightStayTimer();
  HighlightFittedCoordinates();
}

// Starts the grace period without redrawing, unlike EnableHighlightOnLastFitPos.
void PieceInputBase::NoFit() { ArmHighlightStayTimer(); }

void PieceInputBase::UpdateFitStatus(int newShapeFitStatus) {
  // Values outside the range take the nearest meaning: 3 becomes 1 and -7 becomes -1. A status
  // equal to the stored one triggers no animation.
  int status = std::clamp(newShapeFitStatus, -1, 1);
  if (status != _shapeFitRotation) {
    bool wasFittingOnPreviousCheck = _shapeFitRotation == 0;
    _shapeFitRotation = status;
    RunFitStatusAnimation(wasFittingOnPreviousCheck);
    OnFitStatusChanged();
  }
  // Cleared last, because the animation above reads it to leave out the shake, and cleared even
  // when the status did not change.
  justRotated = false;
}

void PieceInputBase::RunFitStatusAnimation(bool wasFittingOnPreviousCheck) {
  // Finishes a shake still running, so its completion resets the fading flags before a new shake
  // may set them.
  engine::Tweens::Complete(&gameObject());
  bool fitsNow = ShapeFitsAtCurrentRotation();
  // Only the step from fitting to not fitting counts: 0 to 1 or 0 to -1 plays the sound, while 1
  // to -1 merely refreshes the fade.
  if (!fitsNow && wasFittingOnPreviousCheck) {
    Vantile::AudioManager::PlayAudioClip(ConstanceAndTags::AUDIO_PIECE_CANT_FIT, 1, 1);
    // The shake is left out while the piece is held or turning, or when a turn has just ended; the
    // sound and the fade still happen.
    if (!isPicked && !justRotated && !_isRotating) {
      _fadingOut = true;
      // The tray is told as long as the shake lasts. The flag is released by OnCompleteFadingOut,
      // or by OnDestroy if the piece goes first.
      if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) tray->SetFadingOutPiece(true);
      // The punch is given from the root's rotation quaternion (about z only: (0, 0, sin(a/2), cos(a/2))).
      float halfAngle = transform().localEulerAngles.z * engine::kDeg2Rad * 0.5f;
      engine::Vec3 punch{0, 0, std::sin(halfAngle) + kShakeAngle};
      // The tween can outlive the piece, so its callback looks the piece up through a reference
      // instead of using `this`.
      engine::Ref<PieceInputBase> self(this);
      engine::Tweens::DOPunchRotation(transform(), punch, FadingDuration, kShakeVibrato, kShakeElasticity)
          .OnComplete([self] {
            if (PieceInputBase* live = self.Get()) live->OnCompleteFadingOut();
          });
    }
  }

  // Only a piece lying in the tray that stopped fitting fades over time. A return to full opacity,
  // or a change while the piece is held, is applied immediately.
  float fadeTime = (fitsNow || isPicked) ? 0 : kFadeOutTime;
  float alpha = fitsNow ? 1 : kNotFittingAlpha;
  for (const auto& renderer : spriteRenderers) {
    if (!renderer) continue;
    // An older fade left running would go on writing its own alpha over the new one.
    engine::Tweens::Kill(renderer.Get());
    if (fadeTime <= 0) {
      renderer->color.a = alpha;  // at once, not at the next tween step
    } else {
      engine::Tweens::DOFade(*renderer, alpha, fadeTime);
    }
  }
}

void PieceInputBase::OnCompleteFadingOut() {
  _fadingOut = false;
  if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) tray->SetFadingOutPiece(false);
}

void PieceInputBase::ShowNoFitPanel() {
  using Texts = Vantile::Localization::LocalizedTextFacade;
  Vantile::Banner* banner = Vantile::Banner::Live();
  // Turning cannot help here, so the rotation highlight below is skipped. The rest of the method
  // assumes status 1; callers must not come here with 0.
  if (_shapeFitRotation == -1) {
    if (banner != nullptr) banner->Show(Texts::NoFitAnywhereTitle(), "");
    return;
  }
  ShapeManagerScript* tray = ShapeManagerScript::Instance();
  bool rotationOn = tray != nullptr && tray->GetRotationStatus();
  if (banner != nullptr)
    banner->Show(Texts::MustRotateTitle(),
                 rotationOn ? _style.rotateOnDropMessage() : Texts::ClickFlashingRotateButtonMessage());
  RaiseHighlightRotation();
}

void PieceInputBase::ToggleHintOnBoard(const Placement& fittedBoardCoords, bool state) {
  GridManagerScript* board = GridManagerScript::Instance();
  if (board == nullptr) return;
  for (const Vector2Int& c : fittedBoardCoords)
    if (CellScript* cell = board->GetCellGridValue(c)) cell->SetAndRenderAsHint(state);
}

std::optional<PieceInputBase::Placement> PieceInputBase::FitOnBoard(Vector2Int anchor,
                                                                   const CellStructure& cellStructure, bool hex) {
  // Without a board nothing fits. The lambda reads the occupancy that FitShapeToGrid writes when a
  // piece is placed.
  const GridManagerScript* grid = GridManagerScript::Instance();
  if (grid == nullptr) return std::nullopt;
  return Vantile::FitScan::CheckFitAtLocation([grid](Vector2Int c) { return grid->GetClearanceGridValue(c); },
                                              anchor, cellStructure, hex);
}

void PieceInputBase::TryShowHintOnBoard() {
  // Shown only when exactly one placement is listed. With two or more the player still has a
  // choice, and with none there is nothing to show.
  if (_firstTwoFittedShapeCoordinates.size() != 1) return;
  hintWasRendered = true;
  ToggleHintOnBoard(_firstTwoFittedShapeCoordinates.front(), true);
}

// A caller that gets true must see to it that the TurnEndCallback function runs; otherwise the
// piece refuses further turns until its next activation.
bool PieceInputBase::BeginTurn() {
  if (!isRotatable) {
    Vantile::Logging::LogError("Attempt at rotation on non-rotatable Shape");
    return false;
  }
  if (_isRotating) {
    Vantile::Logging::LogWarning("Attempt at rotation on already rotating Shape");
    return false;
  }
  _isRotating = true;
  return true;
}

std::function<void()> PieceInputBase::TurnEndCallback(std::function<void()> onRotationEnd) {
  engine::Ref<PieceInputBase> self(this);
  return [self, onRotationEnd = std::move(onRotationEnd)] {
    PieceInputBase* live = self.Get();
    if (live == nullptr) return;
    // Both flags are set before onRotationEnd runs, so that callback can start another turn, and a
    // status update made from it knows the piece was just turned.
    live->_isRotating = false;
    live->justRotated = true;
    if (onRotationEnd) onRotationEnd();
  };
}

// With -90 an unturned root goes to -90 and each cell to +90, which cancels out on screen. Only
// the objects turn; shapeCellStructure is not touched here.
void PieceInputBase::TurnObjectsBy(float rootDegrees) {
  // The cells turn back the other way so their pictures keep their screen orientation.
  transform().localEulerAngles.z += rootDegrees;
  for (int i = 0; i < transform().childCount(); ++i) transform().GetChild(i)->localEulerAngles.z -= rootDegrees;
}

void PieceInputBase::ClearShownHint(GridManagerScript* board) {
  if (!hintWasRendered) return;
  hintWasRendered = false;
  if (board != nullptr) board->ClearHints();
}

// Collider size times the root's local scale: with the template values a piece in the tray gives 5
// * 0.43 = 2.15 on each side. Without the collider, as after a placement, the size is zero.
engine::Vec3 PieceInputBase::GetGrabZoneSize() const {
  if (!pointerGrabCollider) return {0, 0, 0};
  const engine::Vec3& scale = transform().localScale;
  return {pointerGrabCollider->size.x * scale.x, pointerGrabCollider->size.y * scale.y, 0};
}

void PieceInputBase::OnEnable() {
  // Every activation starts from the catalogue orientation.
  if (_data) shapeCellStructure = _data->shapeCellStructure;
  transform().localEulerAngles = {0, 0, 0};
  for (int i = 0; i < transform().childCount(); ++i) transform().GetChild(i)->localEulerAngles = {0, 0, 0};
  // A turn cut off by a deactivation never finishes: a piece marked turning would refuse every turn.
  _isRotating = false;

  engine::Ref<PieceInputBase> self(this);
  if (GridManagerScript* board = GridManagerScript::Instance()) {
    // The board is remembered so that OnDisable unsubscribes from the one joined here, even if
    // Instance() returns another by then.
    _subscribedBoard = board;
    _clearedTilesSubscription = board->OnClearedTiles.Add([self] {
      if (PieceInputBase* live = self.Get()) live->CheckRemainingChildren();
    });
  }
  _fittedBoardCoordinates.reset();
  isPicked = false;
  isFitted = false;
  StartRoutine(InitGridFitCollider());
  _pickedUpSubscription = Vantile::ShapeDragController::OnShapePickedUp.Add([self](engine::GameObject* shape) {
    if (PieceInputBase* live = self.Get()) live->CheckOnDrop(shape);
  });
}

void PieceInputBase::OnDisable() {
  // The reference is empty if no board existed at activation or the board is gone, and then there
  // is nothing to remove.
  if (GridManagerScript* board = _subscribedBoard.Get()) board->OnClearedTiles.Remove(_clearedTilesSubscription);
  _subscribedBoard.Reset();
  _clearedTilesSubscription = 0;
  Vantile::ShapeDragController::OnShapePickedUp.Remove(_pickedUpSubscription);
  _pickedUpSubscription = 0;
}

void PieceInputBase::OnDestroy() {
  OnShapePicked.Clear();
  OnShapeDropped.Clear();
  // A piece destroyed in mid-shake would otherwise leave the tray marked as having a fading piece.
  if (_fadingOut)
    if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) tray->SetFadingOutPiece(false);
  // The carrier is the piece's parent, so it would stay in the world when the piece is destroyed
  // in the hand.
  if (dragObject) world().Destroy(dragObject.Get());
}

void PieceInputBase::Update() { RunHighlightCheck(); }

bool PieceInputBase::OnMessage(std::string_view message, const engine::MessageArg& arg) {
  if (message != "SetPositionIndex") return false;
  if (const auto* text = std::get_if<std::string>(&arg)) {
    SetPositionIndex(*text);
  } else if (const auto* number = std::get_if<int>(&arg)) {
    // Numbers go through the text form so that both kinds of argument meet the same range check.
    SetPositionIndex(std::to_string(*number));
  } else {
    Vantile::Logging::LogError("SetPositionIndex: the slot index is missing");
  }
  // The message counts as handled even when its argument was missing or refused; false is kept for
  // other messages.
  return true;
}

void PieceInputBase::FitShapeToGrid() {
  GridManagerScript* board = GridManagerScript::Instance();
  if (board == nullptr || !_fittedBoardCoordinates) return;
  // A size routine still running would overwrite the scale set on the next line.
  StopAllRoutines();
  // Drop has put the piece back under the shrunken tray, so the root needs the inverse factor to
  // appear at board size. This comes before the cells are positioned, because scaling the root
  // later would shift them.
  transform().localScale = engine::Vec3::One() * BoardScaleInTray();
  const Placement& cells = *_fittedBoardCoordinates;
  for (size_t i = 0; i < cells.size(); ++i) {
    engine::Transform* cell = PlacedCell(i);
    if (cell == nullptr) continue;
    const Vector2Int c = cells[i];
    cell->localScale = _style.placedCellScale;
    // Marks the cell as taken. All cells must be stored before the line check is started below.
    board->SetClearanceGridValue(c, 1);
    CellScript* boardCell = board->GetCellGridValue(c);
    if (boardCell != nullptr) boardCell->SetHighlight(false, nullptr);
    board->SetFittedShapeGridValue(c, cell->gameObject().GetComponent<Vantile::ShapeScript>());
    if (boardCell != nullptr) {
      engine::Vec3 at = boardCell->transform().position();
      // Cells are positioned one by one in world space, so each lies exactly on its board cell
      // however far off the root was when released.
      cell->SetPosition({at.x, at.y, kPlacedDepth});
    }
  }

  if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) tray->SetShapeFreePosition(_shapePositionIndex);

  engine::Vec3 root = transform().position();
  float top = root.y;
  for (int i = 0; i < transform().childCount(); ++i) top = std::max(top, transform().GetChild(i)->position().y);
  // Started on the board and not on the piece, because the piece destroys itself once its blocks
  // are cleared and its routines would end with it. The position passed is the root's x with the
  // highest y among root and cells.
  board->StartRoutine(board->ClearCompletedRowsColumnsCoroutine(transform().childCount(), {root.x, top, root.z}));

  Vantile::AudioManager::PlayAudioClip(ConstanceAndTags::AUDIO_OBJECT_PLACE, 1, 1);
  // Switched off first: a collider goes at the end of the frame, and until then it would still
  // meet the board cells in this frame's physics step.
  for (engine::BoxCollider2D* collider : {pointerGrabCollider.Get(), gridFitCollider.Get()}) {
    if (collider == nullptr) continue;
    collider->SetEnabled(false);
    world().Destroy(collider);
  }
  Vantile::AnalyticsManager::SendEvent(_style.dropEvent);
}

void PieceInputBase::ResetPosition() {
  // Drop clears isPicked before calling this; a placed piece must not be moved again.
  if (isPicked || isFitted || AnyBlockingPanelShowing()) return;
  // Both routines start from the present scale and position, so a piece released anywhere glides
  // home without a jump.
  StartRoutine(ScaleTo(transform().localScale, engine::Vec3::One() * startScale, kReturnTime));
  StartRoutine(MoveTo(transform().position(), defaultPosition, kReturnTime));
  SetCellScales(transform(), _style.trayCellScale);
  // Switched off before the flight, so passing over the board lights no cells.
  if (gridFitCollider) gridFitCollider->SetEnabled(false);
  if (isRotatable)
    if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) tray->EnableRotationButton(_shapePositionIndex);
}

void PieceInputBase::RunHighlightCheck() {
  // Zero means no grace period is running, which keeps this cheap for pieces at rest.
  if (highlightStayTimer <= 0) return;
  // Its expiry clears every highlight, by then another piece's: a placed piece lets it lapse quietly.
  if (isFitted) {
    highlightStayTimer = 0;
    return;
  }
  highlightStayTimer -= world().time().deltaTime;
  world().RequestNextFrame();  // the highlight's stay is timed here, frame by frame
  GridManagerScript* board = GridManagerScript::Instance();
  bool movedAway = false;
  if (board != nullptr && transform().childCount() > 0) {
    engine::Vec2 cell = transform().GetChild(0)->position().xy();
    // Measures how far cell 0 has moved from where it last fitted. With a cell diameter of 0.8 the
    // limit is 1.5 * 0.8 = 1.2 world units; beyond it the grace period ends early.
    movedAway = (cell - _lastSeenFitCellPos).Length() > CellDistanceToDropHighlight * board->CellDiameter();
  }
  if (highlightStayTimer > 0 && !movedAway) return;

  lastSeenShapeCoordinates.reset();
  highlightStayTimer = 0;
  // Forgetting the placement is what makes a later Drop send the piece home.
  _fittedBoardCoordinates.reset();
  if (board != nullptr) {
    board->ResetClearPreviews();
    board->ClearHighlights();
    board->ResetColors();
  }
}

void PieceInputBase::ArmHighlightStayTimer() {
  // A running grace period is not extended; a placed piece has none.
  if (!isFitted && highlightStayTimer <= 0) highlightStayTimer = HighlightStayLength();
}

void PieceInputBase::HighlightFittedCoordinates() {
  GridManagerScript* board = GridManagerScript::Instance();
  if (board == nullptr || !_fittedBoardCoordinates) return;
  engine::SpritePtr sprite = CellZeroSprite();
  for (const Vector2Int& c : *_fittedBoardCoordinates)
    if (CellScript* cell = board->GetCellGridValue(c)) cell->SetHighlight(true, sprite);
}

bool PieceInputBase::InTutorialAndShapeNotOverTargetPosition() const {
  if (!Vantile::Tutorial::IsPlaying()) return false;
  // A piece that has not met a cell yet has no last seen anchor, which differs from a set target
  // and so counts as not over it.
  return lastSeenShapeCoordinates != Vantile::Tutorial::Instance()->Target();
}

void PieceInputBase::CheckRemainingChildren() {
  // Blocks cleared this frame are still listed until the end of the frame.
  for (int i = 0; i < transform().childCount(); ++i)
    if (!transform().GetChild(i)->gameObject().destroyPending()) return;
  // Reached when the last block is gone or going. A root without children gets here too.
  world().Destroy(&gameObject());
}

void PieceInputBase::CheckOnDrop(engine::GameObject* pickedUpShape) {
  // Keeps a single piece in the hand: when another is picked up, this one is forced back to its
  // slot. Its own pickup event is ignored.
  if (isPicked && pickedUpShape != nullptr && pickedUpShape != &gameObject()) Drop(true);
}

engine::SpritePtr PieceInputBase::CellZeroSprite() const {
  if (spriteRenderers.empty() || !spriteRenderers.front()) return nullptr;
  return spriteRenderers.front()->sprite;
}

engine::Routine PieceInputBase::InitGridFitCollider() {
  // Takes the first child that has a box collider and leaves it disabled until Lift. After each
  // child without one it waits a frame, and the child count is read again, so children added
  // meanwhile are included.
  for (int i = 0; i < transform().childCount(); ++i) {
    if (auto* collider = transform().GetChild(i)->gameObject().GetComponent<engine::BoxCollider2D>()) {
      collider->SetEnabled(false);
      gridFitCollider = collider;
      co_return;
    }
    co_await engine::NextFrame();
  }
}

engine::Routine PieceInputBase::IncreaseShapeDistance(float from, float to, float time) {
  float t = 0;
  float rate = 1 / time;
  // Runs at least one step, and `time` must be above zero because of the division. With kSnapTime
  // the rate is 10000, so a 16 ms frame makes t 160, clamped to 1: the full distance in one step.
  do {
    t += rate * world().time().deltaTime;
    shapeDistance = from + (to - from) * engine::Clamp01(t);
    co_await engine::NextFrame();
  } while (t < 1);
  shapeDistance = to;
}

engine::Routine PieceInputBase::ScaleTo(engine::Vec3 from, engine::Vec3 to, float time) {
  float t = 0;
  float rate = 1 / time;
  do {
    t += rate * world().time().deltaTime;
    transform().localScale = engine::Lerp(from, to, engine::EaseEvaluate(engine::Ease::OutCubic, engine::Clamp01(t)));
    // The grab zone keeps its tray size in the world whatever the piece's scale.
    if (pointerGrabCollider && transform().localScale.x != 0) {
      // At scale 1 the side becomes 0.43 / 1 * 5 = 2.15, and at the tray scale 0.43 it is 5, which
      // times 0.43 is again 2.15.
      float side = (startScale / transform().localScale.x) * grabColliderSize;
      pointerGrabCollider->size = {side, side};
    }
    co_await engine::NextFrame();
  } while (t < 1);
}

engine::Routine PieceInputBase::MoveTo(engine::Vec3 from, engine::Vec3 to, float time) {
  float t = 0;
  float rate = 1 / time;
  do {
    t += rate * world().time().deltaTime;
    // The easing covers most of the way early: halfway through the time, 1 - 0.5^3 = 0.875 of the
    // distance is done.
    transform().SetPosition(engine::Lerp(from, to, engine::EaseEvaluate(engine::Ease::OutCubic, engine::Clamp01(t))));
    co_await engine::NextFrame();
  } while (t < 1);
  // Reached only when the flight runs to its end; a pickup in mid-flight that stops this routine
  // skips it.
  if (ShapeManagerScript* tray = ShapeManagerScript::Instance()) tray->ResetShapePosition();
}
