/*
 * Searches a copied board by brute force for places where a piece fits, one orientation after
 * another. A scan tries its anchors in order, tests the piece's cells at each and stops after two
 * placements, which is enough to tell none, one and several apart. The rotation tests turn the
 * piece one step between scans and hand each result to a collector, which keeps the first fitting
 * step and chooses the hint. The order of scans matters, as step 0 stands for the piece as it
 * lies.
 */
#include "game/rules/FitScan.h"

#include <utility>

#include "game/rules/Board.h"

namespace Vantile {
namespace {

// Gathers the placements of every orientation of one test and picks what the piece keeps.
struct RotationCollector {
  FitScan::RotationFit result;
  // Sum of the recorded placements, at most MaxPlacements per orientation, so it is exact for 0
  // and 1 and otherwise just means several.
  size_t total = 0;
  std::optional<Placement> onlyOne;

  void Add(int step, bool fits, std::vector<Placement>& found) {
    if (step == 0) result.firstTwoFittedShapeCoordinates = found;
    if (fits && result.fitRotation == -1) result.fitRotation = step;
    result.fits = result.fits || fits;
    // Tested before the sum grows, so this can only come from the first orientation that has a
    // placement; a later find takes the sum past 1 and Finish then ignores it.
    if (total == 0 && found.size() == 1) onlyOne = found.front();
    total += found.size();
  }
  // Moves the result out, so it is called once, after the last Add.
  FitScan::RotationFit Finish() {
    // A single placement in the whole test is the hint, even when it needs a turn.
    if (total == 1 && onlyOne) result.firstTwoFittedShapeCoordinates = {*onlyOne};
    return std::move(result);
  }
};

}  // namespace

FitScan::Board FitScan::Board::Of(const Rules::Board& board) {
  return Board(board.Width(), board.Height(), [&board](Vector2Int c) { return board.Value(c); });
}

CellStructure FitScan::TurnedCells(const CellStructure& cells, int k, bool hex) {
  CellStructure turned;
  turned.reserve(cells.size());
  for (const Vector2Int c : cells) turned.push_back(Turned(c, k, hex));
  return turned;
}

bool FitScan::FitsAt(const Board& board, Vector2Int anchor, const CellStructure& cells, bool hex) {
  for (const Vector2Int cell : cells) {
    const Vector2Int at = hex ? HexCell(anchor, cell) : SquareCell(anchor, cell);
    // A cell outside the box reads -1, which is not usable, so a piece that sticks out fails here
    // without a bounds check of its own.
    if (!IsUsable(board.Value(at))) return false;
  }
  return true;
}

Placement FitScan::PlacementAt(Vector2Int anchor, const CellStructure& cells, bool hex) {
  Placement placement;
  placement.reserve(cells.size());
  for (const Vector2Int cell : cells) {
    placement.push_back(hex ? HexCell(anchor, cell) : SquareCell(anchor, cell));
  }
  return placement;
}

bool FitScan::ScanSquare(const Board& board, const CellStructure& cells,
                         std::vector<Placement>& out) {
  out.clear();
  for (int y = 0; y < board.height(); ++y) {
    for (int x = 0; x < board.width(); ++x) {
      if (!FitsAt(board, {x, y}, cells, false)) continue;
      out.push_back(PlacementAt({x, y}, cells, false));
      if (out.size() >= MaxPlacements) return true;
    }
  }
  return !out.empty();
}

bool FitScan::ScanHex(const Board& board, const std::vector<std::vector<Vector2Int>>& columns,
                      const CellStructure& cells, std::vector<Placement>& out) {
  out.clear();
  for (const auto& column : columns) {
    for (const Vector2Int anchor : column) {
      if (!FitsAt(board, anchor, cells, true)) continue;
      out.push_back(PlacementAt(anchor, cells, true));
      if (out.size() >= MaxPlacements) return true;
    }
  }
  return !out.empty();
}

FitScan::RotationFit FitScan::SquareOnAnyRotation(const Board& board, const CellStructure& cells,
                                                  bool isRotatable, bool isSymmetrical) {
  const int orientations = SquareOrientations(isRotatable, isSymmetrical);
  RotationCollector collector;
  std::vector<Placement> found;
  CellStructure turned = cells;
  for (int k = 0; k < orientations; ++k) {
    const bool fits = ScanSquare(board, turned, found);
    collector.Add(k, fits, found);
    // Turns add up: pass k scans the structure after k quarter turns, matching the step handed to
    // Add. No turn is made after the last scan.
    if (k + 1 < orientations) turned = TurnedCells(turned, 1, false);
  }
  return collector.Finish();
}

FitScan::RotationFit FitScan::HexOnAnyRotation(const Board& board,
                                               const std::vector<std::vector<Vector2Int>>& columns,
                                               const CellStructure& cells, bool isRotatable) {
  const int orientations = HexOrientations(isRotatable);
  RotationCollector collector;
  std::vector<Placement> found;
  CellStructure turned = cells;
  for (int k = 0; k < orientations; ++k) {
    const bool fits = ScanHex(board, columns, turned, found);
    collector.Add(k, fits, found);
    if (k + 1 < orientations) turned = TurnedCells(turned, 1, true);
  }
  return collector.Finish();
}

}  // namespace Vantile
