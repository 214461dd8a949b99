/*
 * Searches exhaustively for one move, reading the live grid and tray without changing them. The
 * board's cells and lines are gathered once, then each active tray piece is tried at each cell. A
 * placement that fits is simulated as a set of cells laid over the grid, which yields its two
 * scores. A missing grid or tray gives no move.
 */
#include "driver/BotPlanner.h"

#include <map>
#include <set>

#include "engine/GameObject.h"
#include "game/board/GridManagerScript.h"
#include "game/input/HexaInputShapeScript.h"
#include "game/input/InputShapScript.h"
#include "game/pieces/FitScan.h"
#include "game/pieces/ShapeManagerScript.h"

namespace driver {
namespace {

using Vantile::Vector2Int;

bool Free(const GridManagerScript& grid, Vector2Int c) {
  return Vantile::FitScan::IsUsable(grid.GetClearanceGridValue(c));
}

}  // namespace

std::optional<BotPlanner::Move> BotPlanner::Choose() {
  GridManagerScript* grid = GridManagerScript::Instance();
  ShapeManagerScript* tray = ShapeManagerScript::Instance();
  if (grid == nullptr || tray == nullptr) return std::nullopt;
  const bool hex = GridManagerScript::IsHexGrid();

  // The board's cells and its lines: rows, columns, and on the hex board both diagonals.
  std::vector<Vector2Int> cells;
  std::map<int, std::vector<Vector2Int>> rows, cols, diags;
  for (int y = 0; y < grid->GridHeight(); ++y)
    for (int x = 0; x < grid->GridWidth(); ++x) {
      Vector2Int c{x, y};
      if (grid->GetCellGridValue(c) == nullptr) continue;
      cells.push_back(c);
      rows[y].push_back(c);
      cols[x].push_back(c);
      // Cells one step (1, -1) apart share x + y: (1, 2) and (2, 1) both go under 3. On a square
      // board the map stays empty and adds no lines.
      if (hex) diags[x + y].push_back(c);
    }
  std::vector<const std::vector<Vector2Int>*> lines;
  for (auto* family : {&rows, &cols, &diags})
    for (auto& [k, line] : *family) lines.push_back(&line);

  std::optional<Move> best;
  for (int slot = 0; slot < 3; ++slot) {
    engine::GameObject* piece = tray->currentShapes[static_cast<size_t>(slot)].Get();
    if (piece == nullptr || !piece->activeInHierarchy()) continue;
    const Vantile::CellStructure* structure = nullptr;
    if (auto* s = piece->GetComponent<InputShapScript>()) structure = &s->ShapeCellStructure();
    else if (auto* h = piece->GetComponent<HexaInputShapeScript>()) structure = &h->ShapeCellStructure();
    if (structure == nullptr || structure->empty()) continue;
    for (const Vector2Int& anchor : cells) {
      // The pieces' own anchor test, so the bot never disagrees with a drop.
      auto fit = Vantile::FitScan::CheckFitAtLocation(
          [grid](Vector2Int c) { return grid->GetClearanceGridValue(c); }, anchor, *structure, hex);
      if (!fit) continue;
      const std::set<Vector2Int> placed(fit->begin(), fit->end());
      // A set, so a cell where two full lines cross counts once: a row and a column of 8 clear 15,
      // not 16.
      std::set<Vector2Int> cleared;
      for (const auto* line : lines) {
        bool full = true;
        for (const Vector2Int& c : *line)
          if (Free(*grid, c) && placed.count(c) == 0) {
            full = false;
            break;
          }
        if (full) cleared.insert(line->begin(), line->end());
      }
      // Counted per touching pair, before any line clears: a filled cell beside two placed cells
      // adds 2.
      int contacts = 0;
      const Vector2Int around[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, -1}, {-1, 1}};
      for (const Vector2Int& c : placed)
        for (int k = 0; k < (hex ? 6 : 4); ++k) {
          Vector2Int n = c + around[k];
          if (placed.count(n) == 0 && !Free(*grid, n)) ++contacts;
        }
      Move m{slot, anchor, static_cast<int>(cleared.size()), contacts};
      // Both comparisons are strict, so on a full tie the earlier find stays: lower slot, then
      // lower y, then lower x.
      if (!best || m.cleared > best->cleared || (m.cleared == best->cleared && m.contacts > best->contacts)) best = m;
    }
  }
  return best;
}

}  // namespace driver
