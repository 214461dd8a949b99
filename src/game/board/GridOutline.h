#pragma once
// The frame line around the board, drawn when a board is built, and the frame's measured size.
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "game/EngineForward.h"
#include "game/Vector2Int.h"
#include "game/base/Singleton.h"

class GridOutline : public Vantile::Singleton<GridOutline> {
 public:
  void DrawBlockOutline();
  void DrawHexOutline();
  engine::Vec2 GridOutlineBoundsSize() const { return _gridOutlineBoundsSize; }
  // position + the corner direction of an upright hexagon named by targetPoint, times offset:
  // (0, 1) up, (1, 1) up-right, (1, -1) down-right, (-1, 1) up-left, (-1, -1) down-left, else down.
  static engine::Vec3 GetGridHexCellEdgePoint(engine::Vec3 position, Vantile::Vector2Int targetPoint,
                                              float offset);
  // The width and height of the box around the points.
  void CalculateGridOutlineBoundsSize(const std::vector<engine::Vec3>& positions);

  // The defaults put the line just outside the outer cells' corners.
  struct Config {
    engine::Ref<engine::LineRenderer> lineRenderer;
    float hexBorderOffset = 0.08f;
    float blockBorderOffset = 0.85f;
  };
  void Configure(const Config& config) {
    _lineRenderer = config.lineRenderer;
    _hexBorderOffset = config.hexBorderOffset;
    _blockBorderOffset = config.blockBorderOffset;
  }

 protected:
  void Awake() override;

 private:
  engine::LineRenderer* Line();
  bool CellPosition(Vantile::Vector2Int coordinate, engine::Vec3& out) const;
  void SetLinePoints(const std::vector<engine::Vec3>& worldPoints);

  engine::Ref<engine::LineRenderer> _lineRenderer;
  float _hexBorderOffset = Config{}.hexBorderOffset;
  float _blockBorderOffset = Config{}.blockBorderOffset;
  float _borderEdgeOffset = 0;
  float _blockCellSize = 0;
  engine::Vec2 _gridOutlineBoundsSize;
};
