#pragma once
// Turns catalogue entries into live piece objects: a root with the piece component of the board
// kind and one ShapeScript cell per structure entry. The active catalogue follows the board mode
// at each call.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "game/Vector2Int.h"

namespace Vantile {
namespace Shapes {
struct ShapeData;
struct ShapeAssets;  // one catalogue with its construction settings and templates
}  // namespace Shapes
class ShapeScript;
}  // namespace Vantile

namespace Vantile::Shapes {

class ShapeFactory : public engine::Component {
 public:
  // The local position of a cell inside its piece.
  using CellPosCalculator = std::function<engine::Vec2(Vector2Int cell, engine::Vec2 shapeCenter, float cellDistance)>;

  static ShapeFactory* Instance() { return _instance.Get(); }

  std::vector<std::string> GetShapeTags() const;
  std::string GetNextShapeTag(bool forceSinglePieceShape) const;
  // None when no entry of the active catalogue has that name.
  std::optional<std::string> GetShapeTagByName(const std::string& desiredShapeName) const;
  bool CanCreateShapeNamed(const std::string& desiredShapeName) const;
  std::string GetSinglePieceShapeName() const;
  // A new piece under the tray object, or nullptr for an entry without cells.
  engine::GameObject* InstantiateShapeByTag(const std::string& shapeTag);
  const std::vector<ShapeData>& ShapesData() const;

  static engine::Vec2 GetLocalSpaceSquareCellPos(Vector2Int cell, engine::Vec2 shapeCenter, float cellDistance);
  static engine::Vec2 GetLocalSpaceHexCellPos(Vector2Int cell, engine::Vec2 shapeCenter, float cellDistance);

  // The two catalogues, set in the scene.
  std::shared_ptr<const ShapeAssets> squareShapesAssets;
  std::shared_ptr<const ShapeAssets> hexShapesAssets;

 protected:
  void Awake() override;

 private:
  const ShapeAssets* ActiveAssets() const;
  // The first entry with that tag, or an empty record.
  ShapeData GetShapeDataByTag(const std::string& shapeTag) const;
  engine::GameObject* InstantiateShape(const ShapeData& shapeData, const ShapeAssets& assets,
                                       const CellPosCalculator& cellPosCalculator);
  void InitRoot(engine::GameObject& root, const ShapeData& data,
                const std::vector<engine::Ref<Vantile::ShapeScript>>& cells);

  static inline engine::Ref<ShapeFactory> _instance;
};

}  // namespace Vantile::Shapes
