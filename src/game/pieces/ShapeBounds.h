#pragma once
// The bounding box of a cell structure in the units of its centre: cell columns and rows for square
// shapes, screen columns (x + y/2) and rows for hex shapes. Infinite (min > max) when empty.
#include "engine/Math.h"

namespace Vantile {

struct ShapeBounds {
  engine::Vec2 min;
  engine::Vec2 max;

  constexpr engine::Vec2 Center() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
  constexpr engine::Vec2 Size() const { return {max.x - min.x, max.y - min.y}; }
};

}  // namespace Vantile
