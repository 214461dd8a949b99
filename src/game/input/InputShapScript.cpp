#include "game/input/InputShapScript.h"

#include "engine/Sequence.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/board/Banner.h"
#include "game/board/GridManagerScript.h"
#include "game/pieces/ShapeData.h"
#include "game/pieces/ShapeUtil.h"
#include "game/services/LocalizedTextFacade.h"

// Sizes, carrier, banner text and analytics event of a square piece.
InputShapScript::InputShapScript()
    : PieceInputBase({.trayCellScale = {1.7f, 1.7f, 1}, .liftedCellScale = {1.7f, 1.7f, 1},
                      .placedCellScale = {1.7f, 1.7f, 1.7f}, .carrierName = "dragObject",
                      .rotateOnDropMessage = &Vantile::Localization::LocalizedTextFacade::DropAndTapRotateButtonMessage,
                      .dropEvent = Vantile::GameEvents::drop_block}) {}

void InputShapScript::RunPickedUpConsistencyCheck() {
  if (_shapeFitRotation == _shapeFitRotationAtPickUp) return;
  bool fitsNow = ShapeFitsAtCurrentRotation();
  // The hint shown at pick-up belonged to a fit that is gone: clear it before showing the one
  // placement that is left, so the new hint is not wiped with the stale one.
  if (!fitsNow && _shapeFitRotationAtPickUp == 0)
    if (GridManagerScript* board = GridManagerScript::Instance()) board->ClearHints();
  TryShowHintOnBoard();
  if (!fitsNow) {
    ShowNoFitPanel();
  } else if (Vantile::Banner* banner = Vantile::Banner::Live()) {
    banner->HideBanner();
  }
  _shapeFitRotationAtPickUp = _shapeFitRotation;
}

void InputShapScript::RotateClockwise90Degrees(std::function<void()> onRotationEnd) {
  if (!BeginTurn()) return;

  engine::Sequence sequence = engine::Sequence::Create(&world());
  sequence.SetTarget(&gameObject());
  sequence.Join(engine::Tweens::DORotateZ(transform(), transform().rotationZ() - 90, ClockwiseRotationDuration,
                                          engine::RotateMode::Fast));
  // The cells turn back the other way so their pictures keep their screen orientation.
  for (int i = 0; i < transform().childCount(); ++i) {
    engine::Transform& cell = *transform().GetChild(i);
    sequence.Join(engine::Tweens::DOLocalRotateZ(cell, cell.localEulerAngles.z + 90, ClockwiseRotationDuration,
                                                 engine::RotateMode::Fast));
  }
  sequence.AppendCallback(TurnEndCallback(std::move(onRotationEnd)));

  shapeCellStructure = Vantile::ShapeUtil::RotateClockwise90Degrees(shapeCellStructure, 1);
}

void InputShapScript::RotateClockwise90DegreesInstantly(int rotations) {
  _isRotating = true;
  _pendingInstantRotations = rotations;
  _instantRotation = StartRoutine(RotateInstantly(rotations));
}

void InputShapScript::ReadShapeData(const Vantile::Shapes::ShapeData& data) { isSymmetrical = data.symmetrical; }

engine::Transform* InputShapScript::PlacedCell(size_t index) {
  // The factory adds the cells in structure order.
  const int i = static_cast<int>(index);
  return i < transform().childCount() ? transform().GetChild(i) : nullptr;
}

void InputShapScript::ClearDropFeedback(GridManagerScript* board) {
  ClearShownHint(board);
  if (Vantile::Banner* banner = Vantile::Banner::Live()) banner->HideBanner();
  if (board != nullptr) board->ClearHighlights();
}

void InputShapScript::OnFitStatusChanged() {
  // While held, the banner and the hint follow the fit status.
  if (isPicked) RunPickedUpConsistencyCheck();
}

void InputShapScript::StopRoutinesForLift() {
  bool instantTurnPending = world().routines().IsRunning(_instantRotation);
  StopAllRoutines();
  // A random start orientation that has not been applied yet is applied now, so stopping the
  // routines never leaves the piece half turned or marked as rotating.
  if (instantTurnPending) ApplyInstantRotation(_pendingInstantRotations);
}

void InputShapScript::ApplyInstantRotation(int rotations) {
  TurnObjectsBy(-90.0f * static_cast<float>(rotations));
  shapeCellStructure = Vantile::ShapeUtil::RotateClockwise90Degrees(shapeCellStructure, rotations);
  _isRotating = false;
}

engine::Routine InputShapScript::RotateInstantly(int rotations) {
  co_await engine::NextFrame();
  ApplyInstantRotation(rotations);
}
