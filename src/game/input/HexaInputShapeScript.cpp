#include "game/input/HexaInputShapeScript.h"

#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Sequence.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/board/Banner.h"
#include "game/board/CellScript.h"
#include "game/board/GridManagerScript.h"
#include "game/pieces/ShapeUtil.h"
#include "game/services/LocalizedTextFacade.h"

using Vantile::GameEvents;

// Sizes, carrier, banner text and analytics event of a hex piece.
HexaInputShapeScript::HexaInputShapeScript()
    : PieceInputBase({.trayCellScale = {1.5f, 1.5f, 1}, .liftedCellScale = {1.5f, 1.5f, 1},
                      .placedCellScale = {1.5f, 1.5f, 1.5f}, .carrierName = "DragObject",
                      .rotateOnDropMessage = &Vantile::Localization::LocalizedTextFacade::DropAndTapPieceMessage,
                      .dropEvent = GameEvents::drop_hex}) {}

void HexaInputShapeScript::ToggleHintOnBoard(const Placement& fittedShapeCoords, bool state) {
  const GridManagerScript* board = GridManagerScript::Instance();
  if (board == nullptr) return;
  for (const Vector2Int c : fittedShapeCoords) {
    if (c.x < 0 || c.y < 0 || c.x >= board->GridWidth() || c.y >= board->GridHeight()) continue;
    if (CellScript* cell = board->GetCellGridValue(c)) cell->SetAndRenderAsHint(state);
  }
}

void HexaInputShapeScript::RotateClockwise180Degrees(std::function<void()> onRotationEnd) {
  if (!BeginTurn()) return;
  engine::Sequence sequence = engine::Sequence::Create(&world());
  sequence.Append(engine::Tweens::DORotateZ(transform(), transform().rotationZ() - 180, ClockwiseRotationDuration));
  // The cells turn back the other way so their pictures keep their screen orientation.
  for (engine::Transform* cell : transform().children())
    sequence.Join(
        engine::Tweens::DOLocalRotateZ(*cell, cell->localEulerAngles.z + 180, ClockwiseRotationDuration));
  sequence.OnComplete(TurnEndCallback(std::move(onRotationEnd)));
  shapeCellStructure = Vantile::ShapeUtil::RotateClockwise180Degrees(shapeCellStructure);
}

void HexaInputShapeScript::RotateClockwise180DegreesInstantly() {
  _isRotating = true;
  if (!gameObject().activeInHierarchy()) {
    // No routine can run on an inactive piece; turn it now rather than leave it "rotating" forever.
    ApplyHalfTurn();
    return;
  }
  _instantRotation = StartRoutine(RotateInstantly());
}

void HexaInputShapeScript::StopRoutinesForLift() {
  const bool instantTurnPending = world().routines().IsRunning(_instantRotation);
  StopAllRoutines();
  // A half turn waiting for its frame is made now, so lifting never leaves the piece marked turning.
  if (instantTurnPending) ApplyHalfTurn();
}

engine::Transform* HexaInputShapeScript::PlacedCell(size_t index) {
  // The factory names the cells by their index in the structure.
  engine::Transform* cell = transform().Find(std::to_string(index));
  if (cell == nullptr)
    engine::Log::Error("Hex piece '" + gameObject().name() + "' has no cell named " + std::to_string(index));
  return cell;
}

void HexaInputShapeScript::ClearDropFeedback(GridManagerScript* board) {
  if (board != nullptr) board->ClearHighlights();
  if (Vantile::Banner* banner = Vantile::Banner::Live()) banner->HideBanner();
  ClearShownHint(board);
}

void HexaInputShapeScript::ApplyHalfTurn() {
  TurnObjectsBy(-180);
  shapeCellStructure = Vantile::ShapeUtil::RotateClockwise180Degrees(shapeCellStructure);
  _isRotating = false;
}

engine::Routine HexaInputShapeScript::RotateInstantly() {
  co_await engine::NextFrame();
  ApplyHalfTurn();
}
