// The tray's fit tests and move check: where its pieces fit, refreshing their fit status, and
// deciding after a deal or a line clear whether a move is left, a piece must be turned, or the
// game has run out of moves.
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/board/GridManagerScript.h"
#include "game/input/HexaInputShapeScript.h"
#include "game/input/InputShapScript.h"
#include "game/input/Tutorial.h"
#include "game/rules/FitScan.h"
#include "game/pieces/LevelManager.h"
#include "game/pieces/ShapeManagerScript.h"

using Vantile::FitScan;

namespace {
// Must match the size of the slot arrays in the header; IsTraySlot has its own literal 3 for the
// same limit.
constexpr int kTraySlots = 3;
}  // namespace

// Asks the bit test about one orientation, the piece as it lies, and falls back to ScanSquare on
// the rules board when the bit test gives no answer. The list is cleared before the grid check, so
// a caller without a grid gets an empty list and not old placements.
bool ShapeManagerScript::IsFitSquareToGrid(
    const CellStructure& cellStructure, std::vector<Placement>& firstTwoFittedShapeCoords) const {
  firstTwoFittedShapeCoords.clear();
  const GridManagerScript* grid = GridManagerScript::Instance();
  if (grid == nullptr) return false;
  FitScan::Outcome outcome;
  FitScan::Orientations prepared;
  // The return value tells only whether the bit test could answer; whether the piece fits is in
  // outcome.fits. A false here therefore leads to the slower path, not to "no fit".
  if (FitScan::OnAnyRotation(grid->Bits(), cellStructure, 1, false, prepared, firstTwoFittedShapeCoords, outcome))
    return outcome.fits;
  return FitScan::ScanSquare(FitScan::Board::Of(grid->Rules()), cellStructure, firstTwoFittedShapeCoords);
}

// Works like the square test, but its fallback also needs the grid's axialHexColumnsBackward
// setting.
bool ShapeManagerScript::IsFitHexaToGrid(
    const CellStructure& cellStructure, std::vector<Placement>& firstTwoFittedShapeCoords) const {
  firstTwoFittedShapeCoords.clear();
  const GridManagerScript* grid = GridManagerScript::Instance();
  if (grid == nullptr) return false;
  FitScan::Outcome outcome;
  FitScan::Orientations prepared;
  if (FitScan::OnAnyRotation(grid->Bits(), cellStructure, 1, true, prepared, firstTwoFittedShapeCoords, outcome))
    return outcome.fits;
  return FitScan::ScanHex(FitScan::Board::Of(grid->Rules()), grid->axialHexColumnsBackward, cellStructure,
                          firstTwoFittedShapeCoords);
}

// Both paths replace the piece's hint, even when the result is -1. The slot indexes _preparedFits
// unchecked, so callers must have passed it through IsTraySlot first.
int ShapeManagerScript::TestOrientations(int slot, const GridManagerScript& grid, PieceInputBase& piece,
                                         bool hex, bool isSymmetrical) {
  const CellStructure& cells = piece.shapeCellStructure;
  const int orientations = hex ? FitScan::HexOrientations(piece.isRotatable)
                               : FitScan::SquareOrientations(piece.isRotatable, isSymmetrical);
  FitScan::Outcome outcome;
  // Unlike the single-orientation tests, this one keeps the prepared piece per slot, so repeated
  // checks can reuse it.
  if (FitScan::OnAnyRotation(grid.Bits(), cells, orientations, hex, _preparedFits[static_cast<size_t>(slot)],
                             _hintScratch, outcome)) {
    // The piece takes the fresh hint and _hintScratch takes its old list; the scratch contents
    // mean nothing after this.
    piece.ExchangeFirstTwoFittedShapeCoordinates(_hintScratch);
    return outcome.fitRotation;
  }
  const FitScan::Board board = FitScan::Board::Of(grid.Rules());
  auto fit = hex ? FitScan::HexOnAnyRotation(board, grid.axialHexColumnsBackward, cells, piece.isRotatable)
                 : FitScan::SquareOnAnyRotation(board, cells, piece.isRotatable, isSymmetrical);
  piece.SetFirstTwoFittedShapeCoordinates(std::move(fit.firstTwoFittedShapeCoordinates));
  return fit.fitRotation;
}

// True means the piece fits in some orientation, not that it can be dropped as it lies: a
// fitRotation of 0 is as it lies, 2 means it must be turned first. Each early exit leaves -1.
bool ShapeManagerScript::IsFitSquareToGridOnAnyRotation(int shapeIndex, int& fitRotation) {
  fitRotation = -1;
  if (!IsTraySlot(shapeIndex)) return false;
  engine::GameObject* shape = currentShapes[static_cast<size_t>(shapeIndex)].Get();
  if (shape == nullptr) return false;
  auto* piece = shape->GetComponent<InputShapScript>();
  if (piece == nullptr) return false;
  const GridManagerScript* grid = GridManagerScript::Instance();
  if (grid == nullptr) {
    // With no grid the old hint would name places on a board that is gone, so it is emptied.
    piece->SetFirstTwoFittedShapeCoordinates({});
    return false;
  }
  fitRotation = TestOrientations(shapeIndex, *grid, *piece, false, piece->isSymmetrical);
  return fitRotation != -1;
}

bool ShapeManagerScript::IsFitHexaToGridOnAnyRotation(int shapeIndex, int& fitRotation) {
  fitRotation = -1;
  if (!IsTraySlot(shapeIndex)) return false;
  engine::GameObject* shape = currentShapes[static_cast<size_t>(shapeIndex)].Get();
  if (shape == nullptr) return false;
  auto* piece = shape->GetComponent<HexaInputShapeScript>();
  if (piece == nullptr) return false;
  const GridManagerScript* grid = GridManagerScript::Instance();
  if (grid == nullptr) {
    piece->SetFirstTwoFittedShapeCoordinates({});
    return false;
  }
  // Symmetry plays no part for hex pieces, so false is passed.
  fitRotation = TestOrientations(shapeIndex, *grid, *piece, true, false);
  return fitRotation != -1;
}

// The bool result can be ignored because fitRotation carries the same answer, with -1 for no fit,
// and UpdateFitStatus takes it from there.
void ShapeManagerScript::CheckShapeFits(int piece) {
  if (!IsTraySlot(piece)) return;
  engine::GameObject* shape = currentShapes[static_cast<size_t>(piece)].Get();
  if (shape == nullptr) return;
  int fitRotation = -1;
  if (GridManagerScript::IsHexGrid()) {
    auto* hexPiece = shape->GetComponent<HexaInputShapeScript>();
    if (hexPiece == nullptr) return;
    IsFitHexaToGridOnAnyRotation(piece, fitRotation);
    hexPiece->UpdateFitStatus(fitRotation);
  } else {
    auto* squarePiece = shape->GetComponent<InputShapScript>();
    if (squarePiece == nullptr) return;
    IsFitSquareToGridOnAnyRotation(piece, fitRotation);
    squarePiece->UpdateFitStatus(fitRotation);
  }
}

// Tests one slot per frame to spread the work. Slots are read afresh each time, so a piece
// replaced in between is tested as it then is.
engine::Routine ShapeManagerScript::CheckIfCurrentShapesFit() {
  for (int i = 0; i < kTraySlots; ++i) {
    CheckShapeFits(i);
    co_await engine::NextFrame();
  }
}

engine::Routine ShapeManagerScript::HasMove() { return MoveCheck(true); }

engine::Routine ShapeManagerScript::MoveCheck(bool skipWhileLevelChanges) {
  while (MovingPieceIn() || FadingOutPiece()) co_await engine::NextFrame();
  // Reaching the next level clears the board, so the pieces will fit again.
  const Vantile::LevelManager* levels = Vantile::LevelManager::Instance();
  // Read after the wait above, so a level reached while a piece was still sliding or fading is
  // noticed too.
  if (skipWhileLevelChanges && levels != nullptr && levels->LastMoveNextLevelWasAchieved()) co_return;
  if (GridManagerScript::IsHexGrid()) {
    co_await HasMoveHexa();
  } else {
    co_await HasMoveSquare();
  }
}

// Looks at one slot per frame and stops at the first piece that fits unturned. With rotations -1,
// 2, 1 for slots 0 to 2, it picks slot 2 and one turn; with -1, 2, 0 it ends without turning
// anything.
engine::Routine ShapeManagerScript::HasMoveSquare() {
  fitVariantShapeIndex = -1;
  fitRotationVariant = -1;
  for (int i = 0; i < kTraySlots; ++i) {
    int fitRotation = -1;
    if (IsFitSquareToGridOnAnyRotation(i, fitRotation)) {
      if (fitRotation == 0) co_return;  // a piece fits as it lies
      // The highest slot that only fits after turning wins.
      fitVariantShapeIndex = i;
      fitRotationVariant = fitRotation;
    }
    co_await engine::NextFrame();
  }
  // Reached with -1 only when no slot fits in any orientation; an empty slot counts as no fit.
  if (fitVariantShapeIndex == -1) {
    HandleNoMoreMoves(Vantile::GameEvents::no_more_moves_block);
    co_return;
  }
  // Started, not awaited: the check ends here while the turn runs on as a routine of the tray,
  // which keeps BusyNow at Moving.
  StartRoutine(AutoRotateShapeClockwise(currentShapes[static_cast<size_t>(fitVariantShapeIndex)],
                                        fitRotationVariant));
}

engine::Routine ShapeManagerScript::HasMoveHexa() {
  // A hex tray is refilled after every drop; a check while it is not full has nothing to decide.
  if (!AllHexaCurrentBottomShapesExist()) co_return;
  co_await engine::NextFrame();
  fitVariantShapeIndex = -1;
  for (int i = 0; i < kTraySlots; ++i) {
    int fitRotation = -1;
    if (IsFitHexaToGridOnAnyRotation(i, fitRotation)) {
      if (fitRotation == 0) co_return;
      // Only the slot is kept; fitRotationVariant is left alone, as the rotation found is not used
      // for hex.
      fitVariantShapeIndex = i;
    }
    co_await engine::NextFrame();
  }
  if (fitVariantShapeIndex == -1) {
    HandleNoMoreMoves(Vantile::GameEvents::no_more_moves_hex);
    co_return;
  }
  // The count passed is 1 whatever rotation the test found, unlike the square check, which passes
  // its own result.
  StartRoutine(
      AutoRotateShapeClockwise(currentShapes[static_cast<size_t>(fitVariantShapeIndex)], 1));
}

void ShapeManagerScript::CheckMovesAfterChange() {
  // The tutorial lays out its own boards and trays and decides itself what comes next.
  if (Vantile::Tutorial::IsPlaying()) return;
  // This refresh and the move check overlap and share _hintScratch and _preparedFits. That works
  // because TestOrientations never suspends, so neither routine sees the other's half-written
  // hint.
  StartRoutine(CheckIfCurrentShapesFit());
  // The board is the new one already: the level-change flag, still set until the next score
  // change, does not stand for a board about to be cleared here.
  StartRoutine(MoveCheck(false));
}

// A piece without the hex component counts as missing, so one such slot is enough to hold the hex
// move check back.
bool ShapeManagerScript::AllHexaCurrentBottomShapesExist() const {
  for (const auto& slot : currentShapes) {
    const engine::GameObject* shape = slot.Get();
    if (shape == nullptr || shape->GetComponent<HexaInputShapeScript>() == nullptr) return false;
  }
  return true;
}
