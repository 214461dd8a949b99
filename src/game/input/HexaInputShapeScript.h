#pragma once
// A hex piece (on its root object): the hex board's counterpart of InputShapScript with the same
// life, which both take from PieceInputBase; its structure uses axial offsets whose b axis points
// up like the board's rows, it turns by half turns, and a change of its fit status while it is
// held changes only its fade and sound.
#include <functional>
#include <optional>
#include <vector>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "game/input/PieceInputBase.h"

class HexaInputShapeScript : public PieceInputBase {
 public:
  HexaInputShapeScript();

  // Separate from the square piece's event.
  static inline engine::Event<> HighlightRotation;
  static constexpr float HighlightStayTimerMax = 0.5f;

  // The anchor test: cell (a, b) lands on board cell (X + a, Y + b).
  static std::optional<Placement> CheckFitAtLocation(Vector2Int boardSquareCoordinate, const CellStructure& cellStructure) {
    return FitOnBoard(boardSquareCoordinate, cellStructure, /*hex=*/true);
  }

  // Coordinates outside the board's width and height are skipped.
  void ToggleHintOnBoard(const Placement& fittedShapeCoords, bool state) override;
  void RotateClockwise180Degrees(std::function<void()> onRotationEnd);
  void RotateClockwise180DegreesInstantly();

  // Read by the tray's hint logic and tests.
  const std::vector<Placement>& FirstTwoFittedShapeCoordinatesView() const { return _firstTwoFittedShapeCoordinates; }

 protected:
  std::optional<Placement> FitAtAnchor(Vector2Int anchor) const override {
    return CheckFitAtLocation(anchor, shapeCellStructure);
  }
  float HighlightStayLength() const override { return HighlightStayTimerMax; }
  engine::Transform* PlacedCell(size_t index) override;
  void ClearDropFeedback(GridManagerScript* board) override;
  void RaiseHighlightRotation() override { HighlightRotation.Invoke(); }
  void StopRoutinesForLift() override;

 private:
  void ApplyHalfTurn();
  engine::Routine RotateInstantly();
  engine::RoutineHandle _instantRotation;
};
