#include "game/pieces/ShapeFactory.h"

#include "game/pieces/ShapeData.h"

namespace Vantile::Shapes {

std::vector<std::string> ShapeFactory::GetShapeTags() const {
  // not built yet
  return {};
}

std::string ShapeFactory::GetNextShapeTag(bool /*forceSinglePieceShape*/) const {
  // not built yet
  return {};
}

std::optional<std::string> ShapeFactory::GetShapeTagByName(
    const std::string& /*desiredShapeName*/) const {
  // not built yet
  return {};
}

bool ShapeFactory::CanCreateShapeNamed(const std::string& /*desiredShapeName*/) const {
  // not built yet
  return false;
}

std::string ShapeFactory::GetSinglePieceShapeName() const {
  // not built yet
  return {};
}

engine::GameObject* ShapeFactory::InstantiateShapeByTag(const std::string& /*shapeTag*/) {
  // not built yet
  return nullptr;
}

const std::vector<ShapeData>& ShapeFactory::ShapesData() const {
  // not built yet
  static const std::vector<ShapeData> none;
  return none;
}

engine::Vec2 ShapeFactory::GetLocalSpaceSquareCellPos(Vector2Int /*cell*/,
                                                      engine::Vec2 /*shapeCenter*/,
                                                      float /*cellDistance*/) {
  // not built yet
  return {};
}

engine::Vec2 ShapeFactory::GetLocalSpaceHexCellPos(Vector2Int /*cell*/,
                                                   engine::Vec2 /*shapeCenter*/,
                                                   float /*cellDistance*/) {
  // not built yet
  return {};
}

void ShapeFactory::Awake() {
  // not built yet
}

const ShapeAssets* ShapeFactory::ActiveAssets() const {
  // not built yet
  return nullptr;
}

ShapeData ShapeFactory::GetShapeDataByTag(const std::string& /*shapeTag*/) const {
  // not built yet
  return {};
}

engine::GameObject* ShapeFactory::InstantiateShape(const ShapeData& /*shapeData*/,
                                                   const ShapeAssets& /*assets*/,
                                                   const CellPosCalculator& /*cellPosCalculator*/) {
  // not built yet
  return nullptr;
}

void ShapeFactory::InitRoot(engine::GameObject& /*root*/, const ShapeData& /*data*/,
                            const std::vector<engine::Ref<Vantile::ShapeScript>>& /*cells*/) {
  // not built yet
}

}  // namespace Vantile::Shapes
