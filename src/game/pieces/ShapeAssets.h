#pragma once
// One shape catalogue as the factory uses it: the board kind, the construction settings and the
// entries (all read from the catalogue file), plus the two templates a piece is built from, which
// the scene sets: the piece root (carrying the board kind's piece component and a 2D box collider
// used as the grab area) and one cell (carrying a ShapeScript and a sprite).
#include <vector>

#include "engine/World.h"
#include "game/pieces/ShapeConstructionSettings.h"
#include "game/pieces/ShapeData.h"
#include "game/pieces/ShapeType.h"

namespace Vantile::Shapes {

struct ShapeAssets {
  // Which board the catalogue is for; informational.
  ShapeType shapesType = ShapeType::Square;
  ShapeConstructionSettings settings;
  // Templates, set in the scene.
  engine::World::Builder rootPrefab;
  engine::World::Builder cellPrefab;
  // The catalogue; entry 0 is the single-cell piece.
  std::vector<ShapeData> shapeData;
};

}  // namespace Vantile::Shapes
