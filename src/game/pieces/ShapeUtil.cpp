/*
 * Turns, measures and compares pieces given as plain lists of cells, without touching a live
 * object. Both turns go through FitScan::Turned, and each bounds search starts from an inside-out
 * box that the cells then widen. Comparison rests on Normalized, which removes position and cell
 * order; the symmetry tests turn a shape and compare it with itself, and DistinctOrientations
 * combines their answers. The board kind picks the neighbour offsets, the column measure and the
 * number of possible turns.
 */
#include "game/pieces/ShapeUtil.h"

#include <algorithm>
#include <array>
#include <limits>

#include "game/rules/FitScan.h"

namespace Vantile {
namespace {

constexpr std::array<Vector2Int, 4> kSquareNeighbours{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
// In axial hex coordinates the six neighbours are the row steps, the steps up-right / down-left
// along y, and the steps up-left / down-right along (-1, 1).
constexpr std::array<Vector2Int, 6> kHexNeighbours{
    {{1, 0}, {0, 1}, {-1, 1}, {-1, 0}, {0, -1}, {1, -1}}};

// An inside-out box, so the first cell passed to Widen replaces all four limits. With no cells it
// stays inside out, and its centre is infinity minus infinity, which is NaN.
ShapeBounds EmptyBounds() {
  constexpr float inf = std::numeric_limits<float>::infinity();
  return {{inf, inf}, {-inf, -inf}};
}

void Widen(ShapeBounds& bounds, float x, float y) {
  bounds.min.x = std::min(bounds.min.x, x);
  bounds.min.y = std::min(bounds.min.y, y);
  bounds.max.x = std::max(bounds.max.x, x);
  bounds.max.y = std::max(bounds.max.y, y);
}

}  // namespace

// With one rotation (1, 0) becomes (0, 1), and with three it becomes (0, -1). A count of -1 gives
// the same as three, since -1 & 3 is 3. Cells keep their order in the list, so cell i of the
// result is cell i of the input.
std::vector<Vector2Int> ShapeUtil::RotateClockwise90Degrees(std::span<const Vector2Int> input,
                                                            int rotations) {
  std::vector<Vector2Int> result;
  result.reserve(input.size());
  // The fit scans' own turn, so a piece and its fit test turn alike (& 3 takes a negative count
  // modulo 4 too).
  for (const Vector2Int cell : input) result.push_back(FitScan::Turned(cell, rotations, false));
  return result;
}

std::vector<Vector2Int> ShapeUtil::RotateClockwise180Degrees(std::span<const Vector2Int> input) {
  std::vector<Vector2Int> result;
  result.reserve(input.size());
  // The true selects the hex turn, where a single step is already the half turn.
  for (const Vector2Int cell : input) result.push_back(FitScan::Turned(cell, 1, true));
  return result;
}

// The three cube coordinates always add up to 0: (2, -1) becomes (2, -1, -1).
Vector3Int ShapeUtil::HexAxialCoordToCube(Vector2Int axial) {
  return {axial.x, axial.y, -axial.x - axial.y};
}

// Nothing is lost as long as x + y + z is 0, because z can then be worked out again from x and y.
Vector2Int ShapeUtil::HexCubeCoordToAxial(Vector3Int cube) { return {cube.x, cube.y}; }

// The box spans cell coordinates, not cell edges, so a single cell gives a box of zero size.
ShapeBounds ShapeUtil::FindSquareShapeBounds(std::span<const Vector2Int> cellStructure) {
  ShapeBounds bounds = EmptyBounds();
  for (const auto& cell : cellStructure) {
    Widen(bounds, static_cast<float>(cell.x), static_cast<float>(cell.y));
  }
  return bounds;
}

// For cells (0, 0) and (0, 1) the columns are 0 and 0.5, so the centre is (0.25, 0.5).
ShapeBounds ShapeUtil::FindHexShapeBounds(std::span<const Vector2Int> cellStructure) {
  ShapeBounds bounds = EmptyBounds();
  for (const auto& cell : cellStructure) {
    // A hex cell's screen column is half a cell further right for every row it lies up.
    Widen(bounds, static_cast<float>(cell.x) + 0.5f * static_cast<float>(cell.y),
          static_cast<float>(cell.y));
  }
  return bounds;
}

engine::Vec2 ShapeUtil::FindSquareShapeCenter(std::span<const Vector2Int> cellStructure) {
  return FindSquareShapeBounds(cellStructure).Center();
}

engine::Vec2 ShapeUtil::FindHexShapeCenter(std::span<const Vector2Int> cellStructure) {
  return FindHexShapeBounds(cellStructure).Center();
}

engine::Vec2 ShapeUtil::FindShapeCenter(std::span<const Vector2Int> cellStructure,
                                        Shapes::ShapeType type) {
  return type == Shapes::ShapeType::Hex ? FindHexShapeCenter(cellStructure)
                                        : FindSquareShapeCenter(cellStructure);
}

std::vector<Vector2Int> ShapeUtil::Normalized(std::span<const Vector2Int> cellStructure) {
  std::vector<Vector2Int> result(cellStructure.begin(), cellStructure.end());
  // front() below needs at least one cell.
  if (result.empty()) return result;
  // Each axis is lowered on its own, so the corner need not be a cell of the shape: (1, 0) and (0,
  // 1) give (0, 0).
  Vector2Int low = result.front();
  for (const auto& cell : result) {
    low.x = std::min(low.x, cell.x);
    low.y = std::min(low.y, cell.y);
  }
  for (auto& cell : result) cell = cell - low;
  std::sort(result.begin(), result.end());
  return result;
}

bool ShapeUtil::SameShape(std::span<const Vector2Int> a, std::span<const Vector2Int> b) {
  // The size test comes first because it is cheap and spares two copies and sorts.
  return a.size() == b.size() && Normalized(a) == Normalized(b);
}

// The turn is about the origin, not the shape's centre, but Normalized takes out the shift: (0,
// 0), (1, 0) turns into (0, 0), (-1, 0), and both normalize to the same list.
bool ShapeUtil::IsMappedOntoItselfByHalfTurn(std::span<const Vector2Int> cellStructure) {
  return SameShape(cellStructure, RotateClockwise180Degrees(cellStructure));
}

bool ShapeUtil::IsMappedOntoItselfByQuarterTurn(std::span<const Vector2Int> cellStructure) {
  return SameShape(cellStructure, RotateClockwise90Degrees(cellStructure, 1));
}

int ShapeUtil::DistinctOrientations(std::span<const Vector2Int> cellStructure,
                                    Shapes::ShapeType type) {
  // A shape that survives a quarter turn survives a half turn too, so failing the half turn
  // settles the answer. On the square board a 2x2 block gives 1, a straight pair 2 and a
  // three-cell corner 4.
  if (IsMappedOntoItselfByHalfTurn(cellStructure)) {
    if (type == Shapes::ShapeType::Hex || IsMappedOntoItselfByQuarterTurn(cellStructure)) return 1;
    return 2;
  }
  return type == Shapes::ShapeType::Hex ? 2 : 4;
}

bool ShapeUtil::HasDuplicateCells(std::span<const Vector2Int> cellStructure) {
  std::vector<Vector2Int> sorted(cellStructure.begin(), cellStructure.end());
  std::sort(sorted.begin(), sorted.end());
  return std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
}

// The spans point at constants that live for the whole run, so callers may keep them.
std::span<const Vector2Int> ShapeUtil::NeighbourOffsets(Shapes::ShapeType type) {
  if (type == Shapes::ShapeType::Hex) return kHexNeighbours;
  return kSquareNeighbours;
}

// A flood fill over indices into the list. A repeated cell lies at step (0, 0) from its twin,
// which is no neighbour offset, so it is reached only through some other cell.
bool ShapeUtil::IsConnected(std::span<const Vector2Int> cellStructure, Shapes::ShapeType type) {
  if (cellStructure.empty()) return false;
  const auto offsets = NeighbourOffsets(type);
  std::vector<bool> reached(cellStructure.size(), false);
  std::vector<size_t> frontier{0};
  reached[0] = true;
  size_t reachedCount = 1;
  // Shapes have a handful of cells, so a plain search over the list beats any lookup structure.
  while (!frontier.empty()) {
    const Vector2Int cell = cellStructure[frontier.back()];
    frontier.pop_back();
    for (size_t i = 0; i < cellStructure.size(); ++i) {
      if (reached[i]) continue;
      const Vector2Int step = cellStructure[i] - cell;
      if (std::find(offsets.begin(), offsets.end(), step) == offsets.end()) continue;
      // Marked when queued, not when visited, so no index enters the frontier twice and
      // reachedCount stays exact.
      reached[i] = true;
      ++reachedCount;
      frontier.push_back(i);
    }
  }
  return reachedCount == cellStructure.size();
}

}  // namespace Vantile
