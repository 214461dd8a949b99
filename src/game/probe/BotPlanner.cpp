/*
 * Choose reads the live board and tray and tries each visible piece at each board cell, in the
 * orientations asked for. OrientationsOf lists the turned structures, FitScan decides whether one
 * fits at an anchor, and Score counts what the placement would clear and touch. Nothing is placed:
 * the caller gets the winning move as plain numbers.
 */
#include "game/probe/BotPlanner.h"

#include <map>
#include <set>

#include "engine/GameObject.h"
#include "game/board/GridManagerScript.h"
#include "game/input/HexaInputShapeScript.h"
#include "game/input/InputShapScript.h"
#include "game/pieces/FitScan.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/pieces/ShapeUtil.h"

namespace Vantile::Probe {
namespace {

// Score also asks this about positions beyond the edge, and relies on their clearance value not
// being usable for the border to count as a contact.
bool Free(const GridManagerScript& grid, Vector2Int c) {
  return FitScan::IsUsable(grid.GetClearanceGridValue(c));
}

using Lines = std::vector<const std::vector<Vector2Int>*>;

// The cell structures to try for one piece, each with its clockwise steps from how it lies now.
std::vector<std::pair<int, CellStructure>> OrientationsOf(const engine::GameObject& piece, bool hex,
                                                                   BotPlanner::Orientations which) {
  const CellStructure* structure = nullptr;
  // Counts the orientation the piece lies in as well, so 1 means there is no turned one to try.
  int steps = 1;
  if (auto* s = piece.GetComponent<InputShapScript>()) {
    structure = &s->ShapeCellStructure();
    steps = !s->isRotatable ? 1 : s->isSymmetrical ? 2 : 4;
  } else if (auto* h = piece.GetComponent<HexaInputShapeScript>()) {
    structure = &h->ShapeCellStructure();
    steps = h->isRotatable ? 2 : 1;
  }
  std::vector<std::pair<int, CellStructure>> list;
  if (structure == nullptr) return list;
  if (which == BotPlanner::Orientations::AsTheyLie) {
    list.emplace_back(0, *structure);
    return list;
  }
  // Starts at 1 to leave out the present orientation: a rotatable square piece gives turns 1, 2
  // and 3, a symmetrical one just 1, and a piece that may not turn gives an empty list.
  for (int k = 1; k < steps; ++k)
    list.emplace_back(k, hex ? ShapeUtil::RotateClockwise180Degrees(*structure)
                             : ShapeUtil::RotateClockwise90Degrees(*structure, k));
  return list;
}

// Fills in the cells the placement would clear and its contacts with filled cells or the border.
void Score(const GridManagerScript& grid, bool hex, const Lines& lines, const Placement& fit,
           BotPlanner::Move& m) {
  const std::set<Vector2Int> placed(fit.begin(), fit.end());
  std::set<Vector2Int> cleared;
  // A line is full when each of its cells is either taken already or covered by this placement.
  for (const auto* line : lines) {
    bool full = true;
    for (const Vector2Int& c : *line)
      if (Free(grid, c) && placed.count(c) == 0) {
        full = false;
        break;
      }
    // A set counts a cell where full lines cross once: a row and a column of 8 clear 15 cells, not
    // 16.
    if (full) cleared.insert(line->begin(), line->end());
  }
  int contacts = 0;
  // The order matters: the first four are the square neighbours, and the last two are added for
  // hex alone by the loop limit below.
  const Vector2Int around[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, -1}, {-1, 1}};
  for (const Vector2Int& c : placed)
    for (int k = 0; k < (hex ? 6 : 4); ++k) {
      Vector2Int n = c + around[k];
      // Counts touching sides, not cells, so one filled cell between two placed ones counts twice.
      // The board is taken as it is before any line clears.
      if (placed.count(n) == 0 && !Free(grid, n)) ++contacts;
    }
  m.cleared = static_cast<int>(cleared.size());
  m.contacts = contacts;
}

}  // namespace

std::optional<BotPlanner::Move> BotPlanner::Choose(Orientations orientations) {
  GridManagerScript* grid = GridManagerScript::Instance();
  ShapeManagerScript* tray = ShapeManagerScript::Instance();
  if (grid == nullptr || tray == nullptr) return std::nullopt;
  const bool hex = GridManagerScript::IsHexGrid();

  // The board's cells and its lines: rows, columns, and on the hex board both diagonals.
  std::vector<Vector2Int> cells;
  // Lines holds pointers to the vectors inside these maps, so the maps must outlive it.
  std::map<int, std::vector<Vector2Int>> rows, cols, diags;
  for (int y = 0; y < grid->GridHeight(); ++y)
    for (int x = 0; x < grid->GridWidth(); ++x) {
      Vector2Int c{x, y};
      // Positions without a cell are skipped, so lines hold real cells and a gap does not split a
      // line.
      if (grid->GetCellGridValue(c) == nullptr) continue;
      cells.push_back(c);
      rows[y].push_back(c);
      cols[x].push_back(c);
      // Along the step (1, -1) x + y stays the same, which makes it the key of the third hex
      // direction. On the square board this map stays empty and adds no lines.
      if (hex) diags[x + y].push_back(c);
    }
  Lines lines;
  for (auto* family : {&rows, &cols, &diags})
    for (auto& [k, line] : *family) lines.push_back(&line);

  std::optional<Move> best;
  for (int slot = 0; slot < 3; ++slot) {
    engine::GameObject* piece = tray->currentShapes[static_cast<size_t>(slot)].Get();
    if (piece == nullptr || !piece->activeInHierarchy()) continue;
    for (const auto& [turns, structure] : OrientationsOf(*piece, hex, orientations)) {
      if (structure.empty()) continue;
      for (const Vector2Int& anchor : cells) {
        // The pieces' own anchor test, so the bot never disagrees with a drop.
        auto fit = FitScan::CheckFitAtLocation(
            [grid](Vector2Int c) { return grid->GetClearanceGridValue(c); }, anchor, structure, hex);
        if (!fit) continue;
        Move m{slot, anchor, turns, 0, 0};
        Score(*grid, hex, lines, *fit, m);
        // Clearing 8 cells with 3 contacts beats clearing none with 12. The comparisons are
        // strict, so on a full tie the move found first stays: the lower slot, then the lower y,
        // then the lower x.
        if (!best || m.cleared > best->cleared || (m.cleared == best->cleared && m.contacts > best->contacts) ||
            (m.cleared == best->cleared && m.contacts == best->contacts && m.turns < best->turns))
          best = m;
      }
    }
  }
  return best;
}

}  // namespace Vantile::Probe
