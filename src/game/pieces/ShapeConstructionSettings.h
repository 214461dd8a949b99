#pragma once
// How a catalogue's pieces are laid out when the factory builds them: the spacing of the cells
// inside a piece, the scale of each cell object and the size of the trigger on cell 0 that tells
// a dragged piece which board cell it is over. Read from the catalogue file with its shapes.
#include "engine/Math.h"

namespace Vantile::Shapes {

struct ShapeConstructionSettings {
  // Distance between neighbouring cell centres inside a piece, in the piece's local units.
  float distanceBetweenCells = 1;
  // Local scale of every cell object of a piece.
  engine::Vec3 cellScale{1, 1, 1};
  // Side of the square 2D trigger collider on cell 0.
  float triggerCellColliderSize = 1;
};

}  // namespace Vantile::Shapes
