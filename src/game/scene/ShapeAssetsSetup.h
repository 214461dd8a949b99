#pragma once
// Loads the two shape catalogues from assets/ and gives the piece factory its ShapeAssets: the
// catalogue, the construction settings and the root and cell templates of each board kind.
#include "engine/World.h"

namespace Vantile::Shapes {
class ShapeFactory;
}

namespace Vantile::Scene {

class ShapeAssetsSetup {
 public:
  static void Fill(Shapes::ShapeFactory& factory, engine::World::Builder squareRoot, engine::World::Builder squareCell,
                   engine::World::Builder hexRoot, engine::World::Builder hexCell);
};

}  // namespace Vantile::Scene
