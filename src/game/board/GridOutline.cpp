/*
 * Builds a closed line around the board from world positions of its outer cells, and records the
 * width and height of the box around it. The square path pushes four corner cells outwards. The
 * hex path walks six sides and zigzags along the cell edges. Both look cells up through the board
 * singleton, so the board must hold its cells before either draw runs. The recorded size is what
 * LayoutManager divides by to scale the board, and it skips its calculation while that size is
 * zero.
 */
#include "game/board/GridOutline.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Transform.h"
#include "game/base/Logging.h"
#include "game/board/CellScript.h"
#include "game/board/GridManagerScript.h"

namespace {

constexpr float kHalfSqrt2 = 0.70710678f;
constexpr float kSin60 = 0.8660254f;

// Up turned by `degrees` clockwise.
engine::Vec3 UpTurnedClockwise(float degrees) {
  const float r = degrees * engine::kDeg2Rad;
  return {std::sin(r), std::cos(r), 0};
}

}  // namespace

// A renderer given through Configure is kept. Without one on the object either, the edge offset
// stays 0 until Line() adds a renderer.
void GridOutline::Awake() {
  if (!_lineRenderer) _lineRenderer = gameObject().GetComponent<engine::LineRenderer>();
  if (auto* line = _lineRenderer.Get()) _borderEdgeOffset = line->width * 0.5f;
}

engine::LineRenderer* GridOutline::Line() {
  if (auto* line = _lineRenderer.Get()) return line;
  // A scene without a frame line still gets a plain one.
  auto* line = gameObject().AddComponent<engine::LineRenderer>();
  line->width = 0.08f;
  line->color = engine::Color{1, 1, 1, 0.85f};
  line->useWorldSpace = false;
  _lineRenderer = line;
  _borderEdgeOffset = line->width * 0.5f;
  return line;
}

// On false, out is left untouched, so callers must not use it.
bool GridOutline::CellPosition(Vantile::Vector2Int coordinate, engine::Vec3& out) const {
  GridManagerScript* board = GridManagerScript::Instance();
  CellScript* cell = board != nullptr ? board->GetCellGridValue(coordinate) : nullptr;
  if (cell == nullptr) return false;
  out = cell->transform().position();
  return true;
}

void GridOutline::DrawBlockOutline() {
  GridManagerScript* board = GridManagerScript::Instance();
  if (board == nullptr) return;
  const int w = board->GridWidth(), h = board->GridHeight();
  _blockCellSize = board->cellScaleFactor.x;
  // With a cell size of 1 and the default offset of 0.85, each corner moves 0.85 * 0.7071, about
  // 0.601, on both axes.
  const float push = _blockCellSize * _blockBorderOffset;
  engine::Vec3 ll, ul, ur, lr;
  if (!CellPosition({0, 0}, ll) || !CellPosition({0, h - 1}, ul) || !CellPosition({w - 1, h - 1}, ur) ||
      !CellPosition({w - 1, 0}, lr)) {
    Vantile::Logging::LogWarning("GridOutline: the square board has no corner cells");
    return;
  }
  std::vector<engine::Vec3> points{
      ll + engine::Vec3{-kHalfSqrt2, -kHalfSqrt2, 0} * push,
      ul + engine::Vec3{-kHalfSqrt2, kHalfSqrt2, 0} * push,
      ur + engine::Vec3{kHalfSqrt2, kHalfSqrt2, 0} * push,
      lr + engine::Vec3{kHalfSqrt2, -kHalfSqrt2, 0} * push,
  };
  points.push_back(points.front());
  // Relies on the order above: 0 and 3 are the lower corners, 0 and 1 the left ones.
  _gridOutlineBoundsSize = {points[3].x - points[0].x, points[1].y - points[0].y};
  SetLinePoints(points);
}

engine::Vec3 GridOutline::GetGridHexCellEdgePoint(engine::Vec3 position, Vantile::Vector2Int targetPoint,
                                                  float offset) {
  // Each direction has length 1 (0.866 squared plus 0.5 squared), so offset is the true distance
  // from the centre.
  engine::Vec3 direction{0, -1, 0};
  if (targetPoint == Vantile::Vector2Int{0, 1})
    direction = {0, 1, 0};
  else if (targetPoint == Vantile::Vector2Int{1, 1})
    direction = {kSin60, 0.5f, 0};
  else if (targetPoint == Vantile::Vector2Int{1, -1})
    direction = {kSin60, -0.5f, 0};
  else if (targetPoint == Vantile::Vector2Int{-1, 1})
    direction = {-kSin60, 0.5f, 0};
  else if (targetPoint == Vantile::Vector2Int{-1, -1})
    direction = {-kSin60, -0.5f, 0};
  return position + direction * offset;
}

void GridOutline::DrawHexOutline() {
  GridManagerScript* board = GridManagerScript::Instance();
  if (board == nullptr) return;
  engine::Vec3 a, b5;
  if (!CellPosition({5, 0}, a) || !CellPosition({6, 0}, b5)) {
    Vantile::Logging::LogWarning("GridOutline: the hex board has no bottom row");
    return;
  }
  // Half the distance between neighbouring centres, which puts the inner points midway between two
  // cells.
  const float b = engine::Vec3::Distance(a, b5) * 0.5f;
  const float f = board->cellScaleFactor.x;
  // h reaches the outer tips and g the notches between cells: a scale of 1 and an offset of 0.08
  // give 0.58 and about 0.35.
  const float h = _hexBorderOffset + f * 0.5f;
  const float g = _hexBorderOffset + f / 3.7f;

  struct Side {
    Vantile::Vector2Int cells[5];
    Vantile::Vector2Int corner;
    engine::Vec3 along;
  };
  // The sides run counter-clockwise from the bottom left. Each corner cell ends one side and
  // starts the next with another corner direction, so the line also follows its outer edge.
  const Side sides[6] = {
      {{{4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}, {0, -1}, {1, 0, 0}},
      {{{8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}}, {1, -1}, UpTurnedClockwise(30)},
      {{{8, 4}, {7, 5}, {6, 6}, {5, 7}, {4, 8}}, {1, 1}, UpTurnedClockwise(-30)},
      {{{4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8}}, {0, 1}, {-1, 0, 0}},
      {{{0, 8}, {0, 7}, {0, 6}, {0, 5}, {0, 4}}, {-1, 1}, UpTurnedClockwise(-150)},
      {{{0, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 0}}, {-1, -1}, UpTurnedClockwise(150)},
  };
  std::vector<engine::Vec3> points;
  // Six sides of five tips and four notches make 54 points, plus the closing one.
  points.reserve(55);
  for (const Side& side : sides) {
    for (int k = 0; k < 5; ++k) {
      engine::Vec3 p;
      if (!CellPosition(side.cells[k], p)) {
        Vantile::Logging::LogWarning("GridOutline: the hex board misses an outer cell");
        return;
      }
      points.push_back(GetGridHexCellEdgePoint(p, side.corner, h));
      if (k < 4) points.push_back(GetGridHexCellEdgePoint(p, side.corner, g) + side.along * b);
    }
  }
  // The line's start is pulled back a little so its square end does not show past the corner.
  points.front().x -= _borderEdgeOffset * 0.5f;
  // Copied after the shift, so that both ends still meet.
  points.push_back(points.front());
  CalculateGridOutlineBoundsSize(points);
  SetLinePoints(points);
}

void GridOutline::CalculateGridOutlineBoundsSize(const std::vector<engine::Vec3>& positions) {
  if (positions.empty()) {
    _gridOutlineBoundsSize = {};
    return;
  }
  // Starting from the first point rather than zero keeps the size right for a board away from the
  // origin.
  float minX = positions[0].x, maxX = minX, minY = positions[0].y, maxY = minY;
  for (const engine::Vec3& p : positions) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  _gridOutlineBoundsSize = {maxX - minX, maxY - minY};
}

void GridOutline::SetLinePoints(const std::vector<engine::Vec3>& worldPoints) {
  engine::LineRenderer* line = Line();
  std::vector<engine::Vec3> points = worldPoints;
  // A line in local space needs its points relative to its own transform, while the callers work
  // and measure in world space.
  if (!line->useWorldSpace)
    for (auto& p : points) p = line->transform().InverseTransformPoint(p);
  line->loop = false;  // closed by repeating the first point
  line->SetPositions(std::move(points));
}
