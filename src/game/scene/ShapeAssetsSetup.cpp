#include "game/scene/ShapeAssetsSetup.h"

#include "game/pieces/ShapeFactory.h"

namespace Vantile::Scene {

void ShapeAssetsSetup::Fill(Shapes::ShapeFactory& /*factory*/, engine::World::Builder /*squareRoot*/,
                            engine::World::Builder /*squareCell*/, engine::World::Builder /*hexRoot*/,
                            engine::World::Builder /*hexCell*/) {}

}  // namespace Vantile::Scene
