#include "game/scene/ShapeAssetsSetup.h"

#include <memory>

#include "engine/Paths.h"
#include "game/pieces/ShapeAssets.h"
#include "game/pieces/ShapeCatalogue.h"
#include "game/pieces/ShapeFactory.h"
#include "game/scene/SceneArt.h"

namespace Vantile::Scene {
namespace {

// Cells are drawn smaller than board cells and scaled up by the piece cell scale, so at root scale
// 1 (a lifted or placed piece) neighbouring cells sit one board pitch apart and cover the board
// cells exactly. The trigger on cell 0 is a small square (0.2 world units when lifted), so it
// touches one board cell except right on a border.
std::shared_ptr<const Shapes::ShapeAssets> Make(Shapes::ShapeType type, const char* file, float scale, float distance,
                                                engine::World::Builder root, engine::World::Builder cell) {
  auto assets = std::make_shared<Shapes::ShapeAssets>();
  assets->shapesType = type;
  assets->settings.distanceBetweenCells = distance;
  assets->settings.cellScale = {scale, scale, 1};
  assets->settings.triggerCellColliderSize = 0.2f / scale;
  assets->rootPrefab = std::move(root);
  assets->cellPrefab = std::move(cell);
  if (auto entries = Shapes::ShapeCatalogue::LoadFile(engine::Paths::AssetsPath() + "/Shapes/" + file, type))
    assets->shapeData = std::move(*entries);
  return assets;
}

}  // namespace

void ShapeAssetsSetup::Fill(Shapes::ShapeFactory& factory, engine::World::Builder squareRoot,
                            engine::World::Builder squareCell, engine::World::Builder hexRoot,
                            engine::World::Builder hexCell) {
  factory.squareShapesAssets = Make(Shapes::ShapeType::Square, "SquareShapes.json", SceneArt::SquarePieceCellScale,
                                    SceneArt::SquareCell, std::move(squareRoot), std::move(squareCell));
  // Hex board rows are one cell plus the board's 0.02 spacing apart.
  factory.hexShapesAssets = Make(Shapes::ShapeType::Hex, "HexShapes.json", SceneArt::HexPieceCellScale,
                                 SceneArt::HexCellWidth + 0.02f, std::move(hexRoot), std::move(hexCell));
}

}  // namespace Vantile::Scene
