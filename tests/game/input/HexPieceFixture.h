#pragma once
// Builds a hex piece the way the piece factory does, for tests that need one without the factory.
#include <string>
#include <utility>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/board/ShapeScript.h"
#include "game/input/HexaInputShapeScript.h"
#include "game/pieces/ShapeData.h"

namespace testutil {

// A root "HexPiece" with the grab collider and the piece component, and one block per structure
// entry named by its index and laid out on the hex lattice, block 0 carrying the trigger collider.
// The piece is initialised from a shape of this structure, name and rotatability.
inline HexaInputShapeScript* MakeHexPiece(engine::World& world, std::vector<Vantile::Vector2Int> structure,
                                          const engine::SpritePtr& blockSprite, bool rotatable,
                                          std::string shapeName = "") {
  world.BeginBatch();
  engine::GameObject* root = world.CreateGameObject("HexPiece");
  root->AddComponent<engine::BoxCollider2D>();
  auto* piece = root->AddComponent<HexaInputShapeScript>();
  std::vector<engine::Ref<Vantile::ShapeScript>> cells;
  for (size_t i = 0; i < structure.size(); ++i) {
    engine::GameObject* cell = world.CreateGameObject(std::to_string(i), &root->transform());
    cell->transform().localPosition = {static_cast<float>(structure[i].x) + structure[i].y * 0.5f,
                                       structure[i].y * 0.866f, 0};
    cell->AddComponent<engine::SpriteRenderer>()->sprite = blockSprite;
    if (i == 0) cell->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
    cells.emplace_back(cell->AddComponent<Vantile::ShapeScript>());
  }
  world.EndBatch();
  Vantile::Shapes::ShapeData data;
  data.shapeName = std::move(shapeName);
  data.isRotatable = rotatable;
  data.shapeCellStructure = std::move(structure);
  piece->Init(data, cells);
  return piece;
}

}  // namespace testutil
