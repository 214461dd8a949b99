#pragma once
// A square piece (on its root object): waits in a tray slot, is lifted and follows the finger,
// highlights the board cells it would fill (with a short sticky grace), and on release snaps into
// them and starts the line clear, or flies back to its slot. It also shows its fit status (fade,
// shake), the no-fit banner and the placement hint, and turns by quarter turns. The life it
// shares with the hex piece is in PieceInputBase; this class adds the square mapping, the quarter
// turns and the held piece's banner and hint following its fit status.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "game/input/PieceInputBase.h"

class InputShapScript : public PieceInputBase {
 public:
  InputShapScript();

  // Raised when the no-fit banner tells the player to rotate; the tray subscribes.
  static inline engine::Event<> HighlightRotation;

  // The anchor test: cell (a, b) lands on board cell (X + a, Y - b); none when any is not free.
  static std::optional<Placement> CheckFitAtLocation(Vector2Int boardSquareCoordinate, const CellStructure& cellStructure) {
    return FitOnBoard(boardSquareCoordinate, cellStructure, /*hex=*/false);
  }
  static Vector2Int ResolveBoardCoordinate(Vector2Int anchor, Vector2Int cell) {
    return {anchor.x + cell.x, anchor.y - cell.y};
  }

  // Fit status, hints, rotation.
  void RunPickedUpConsistencyCheck();
  using PieceInputBase::TryShowHintOnBoard;
  void RotateClockwise90Degrees(std::function<void()> onRotationEnd);
  void RotateClockwise90DegreesInstantly(int rotations);

  void SetShapeCellStructure(CellStructure cells) { shapeCellStructure = std::move(cells); }
  std::vector<Placement> FirstTwoFittedShapeCoordinates() const { return _firstTwoFittedShapeCoordinates; }

  using PieceInputBase::justRotated;
  float highlightStayTimerMax = 0.5f;  // template value
  bool isSymmetrical = false;

 protected:
  std::optional<Placement> FitAtAnchor(Vector2Int anchor) const override {
    return CheckFitAtLocation(anchor, shapeCellStructure);
  }
  float HighlightStayLength() const override { return highlightStayTimerMax; }
  void ReadShapeData(const Vantile::Shapes::ShapeData& data) override;
  void OnPickUp() override { _shapeFitRotationAtPickUp = _shapeFitRotation; }
  engine::Transform* PlacedCell(size_t index) override;
  void ClearDropFeedback(GridManagerScript* board) override;
  void RaiseHighlightRotation() override { HighlightRotation.Invoke(); }
  void OnFitStatusChanged() override;
  void StopRoutinesForLift() override;

 private:
  void ApplyInstantRotation(int rotations);
  engine::Routine RotateInstantly(int rotations);

  int _shapeFitRotationAtPickUp = 0;
  engine::RoutineHandle _instantRotation;
  int _pendingInstantRotations = 0;
};
