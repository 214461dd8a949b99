/*
 * Decides whether a saved tray is stuck on its saved board. The saved blocks are laid over the
 * grid's own cell values in a view, so the grid itself is not changed, and each tray piece is then
 * scanned against that view until one fits.
 */
#include "game/persistence/SavedTrayFit.h"

#include <algorithm>
#include <set>

#include "game/board/GridManagerScript.h"
#include "game/persistence/SaveGridText.h"
#include "game/pieces/FitScan.h"
#include "game/pieces/ShapeData.h"
#include "game/pieces/ShapeFactory.h"

namespace Vantile {

bool SavedTrayFitsNowhere(const LevelStateProps& record, const GridManagerScript& grid) {
  const Shapes::ShapeFactory* factory = Shapes::ShapeFactory::Instance();
  // Without a catalogue, or with no game in progress, there is nothing to judge.
  if (factory == nullptr || !record.gameInProgress) return false;
  std::set<Vector2Int> filled;
  if (record.fittingGridPos)
    for (const GridEntry& entry : ParseGridEntries(*record.fittingGridPos)) filled.insert({entry.x, entry.y});
  const FitScan::Board board(grid.GridWidth(), grid.GridHeight(), [&](Vector2Int c) {
    // Only a cell the grid reports as 0 can become filled; other values pass through unchanged.
    const int value = grid.GetClearanceGridValue(c);
    return value == 0 && filled.contains(c) ? 1 : value;
  });
  const bool hex = GridManagerScript::IsHexGrid();
  const auto& catalogue = factory->ShapesData();
  int pieces = 0;
  for (const std::string& name : record.currentShapes) {
    const auto shape = std::find_if(catalogue.begin(), catalogue.end(),
                                    [&](const Shapes::ShapeData& d) { return !name.empty() && d.shapeName == name; });
    // A hex tray is refilled after every drop and judged only when full: a gap is a game that goes on.
    if (shape == catalogue.end() && hex) return false;
    // On the square board an empty or unknown name is an empty slot and the other pieces decide.
    if (shape == catalogue.end()) continue;
    ++pieces;
    const FitScan::RotationFit fit =
        hex ? FitScan::HexOnAnyRotation(board, grid.axialHexColumnsBackward, shape->shapeCellStructure, shape->isRotatable)
            : FitScan::SquareOnAnyRotation(board, shape->shapeCellStructure, shape->isRotatable, shape->symmetrical);
    if (fit.fits) return false;
  }
  // A tray with no recognised piece is not a stuck one.
  return pieces > 0;
}

}  // namespace Vantile
