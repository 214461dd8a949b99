#pragma once
// Which board a shape catalogue and its pieces belong to.

namespace Vantile::Shapes {

enum class ShapeType {
  Square = 0,
  Hex = 1,
};

}  // namespace Vantile::Shapes
