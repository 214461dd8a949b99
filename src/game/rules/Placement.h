#pragma once
// The value types of fit testing: a piece's cell structure (one offset per cell, in cell order)
// and a placement (one board coordinate per cell of the piece, in the same order).
#include <vector>

#include "game/Vector2Int.h"

namespace Vantile {

using CellStructure = std::vector<Vector2Int>;
using Placement = std::vector<Vector2Int>;

}  // namespace Vantile
