#pragma once
// One entry of a shape catalogue: everything needed to build a piece and to name it in a saved
// game. A plain value, copied freely; the catalogues never change while the game runs.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "game/Vector2Int.h"

namespace Vantile::Shapes {

struct ShapeData {
  // Name of the piece object and the name a saved game stores for a tray piece.
  std::string shapeName;
  // Key of the shape in the piece pool and the piece object's tag; unique over both catalogues.
  std::string shapeTag;
  // The player may turn the piece (a quarter turn on the square board, a half turn on the hex one).
  bool isRotatable = false;
  // Square pieces: a half turn maps the shape onto itself, so it has two orientations, not four.
  bool symmetrical = false;
  // The cells in the shape's own grid, cell 0 first. Square: y grows downwards on screen.
  // Hex: axial, x along a row to the right, y up and to the right at 60 degrees.
  std::vector<Vector2Int> shapeCellStructure;
  // The point of the shape grid placed at the piece's origin: the bounding-box centre.
  engine::Vec2 shapeCenter;

  bool operator==(const ShapeData&) const = default;
};

}  // namespace Vantile::Shapes
