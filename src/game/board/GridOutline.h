#pragma once
// The frame line around the board, drawn when a board is built, and the frame's measured size.
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "game/EngineForward.h"
#include "game/SceneAccess.h"
#include "game/ui/Singleton.h"

class GridOutline : public Vantile::Singleton<GridOutline> {
 public:
  void DrawBlockOutline();
  void DrawHexOutline();
  engine::Vec2 GridOutlineBoundsSize() const { return _gridOutlineBoundsSize; }

 private:
  friend class Vantile::Scene::SceneSetup;
  engine::Ref<engine::LineRenderer> _lineRenderer;  // set in the scene
  float _hexBorderOffset = 0;                        // set in the scene
  float _blockBorderOffset = 0;                      // set in the scene
  float _borderEdgeOffset = 0;
  float _blockCellSize = 0;
  engine::Vec2 _gridOutlineBoundsSize;
};
