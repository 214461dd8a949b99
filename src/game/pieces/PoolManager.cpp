/*
 * Keeps inactive pieces in lists by shape tag and hands them out. ShapeFactory chooses the tags
 * and builds the pieces; InitPool fills the lists ahead of use. GetNextShape and GetShapeNamed
 * each settle on a tag, then GetObjectFromPool takes the front piece, filling the list again when
 * it has run out.
 */
#include "game/pieces/PoolManager.h"

#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/pieces/ShapeFactory.h"
#include "game/pieces/ShapeUtil.h"

using Vantile::Shapes::ShapeFactory;

namespace {

// Looks the factory up on each call and logs under the caller's name when there is none. The
// callers must still handle the null.
ShapeFactory* Factory(const char* caller) {
  ShapeFactory* factory = ShapeFactory::Instance();
  if (factory == nullptr) {
    engine::Log::Error(std::string("PoolManager::") + caller + ": there is no ShapeFactory");
  }
  return factory;
}

}  // namespace

void PoolManager::InitPool(int shapesToAdd) {
  ShapeFactory* factory = Factory("InitPool");
  if (factory == nullptr) return;
  for (const auto& tag : factory->GetShapeTags()) InstantiatePool(tag, shapesToAdd);
}

engine::GameObject* PoolManager::GetNextShape(bool forceSinglePieceShape, bool randomRotation) {
  ShapeFactory* factory = Factory("GetNextShape");
  if (factory == nullptr) return nullptr;
  return GetObjectFromPool(factory->GetNextShapeTag(forceSinglePieceShape), randomRotation);
}

engine::GameObject* PoolManager::GetShapeNamed(const std::string& desiredShapeName,
                                               bool randomRotation) {
  ShapeFactory* factory = Factory("GetShapeNamed");
  if (factory == nullptr) return nullptr;
  const auto tag = factory->GetShapeTagByName(desiredShapeName);
  if (!tag) {
    engine::Log::Error("PoolManager: no shape is named \"" + desiredShapeName + "\"");
    return nullptr;
  }
  return GetObjectFromPool(*tag, randomRotation);
}

engine::GameObject* PoolManager::GetObjectFromPool(const std::string& shapeTag,
                                                   bool randomRotation) {
  // This reference is used again after InstantiatePool has added to objectPool, so the map must
  // keep its entries in place when it grows.
  auto& list = objectPool[shapeTag];
  // Pieces destroyed with their parent (a scene reload) read as none; they are not handed out.
  while (!list.empty() && !list.front()) list.pop_front();
  if (list.empty()) {
    // One request on an empty list builds poolLength pieces; one goes out now and the rest wait.
    InstantiatePool(shapeTag, poolLength);
    while (!list.empty() && !list.front()) list.pop_front();
  }
  if (list.empty()) return nullptr;  // the factory could build nothing; already logged
  engine::GameObject* piece = list.front().Get();
  list.pop_front();
  piece->SetActive(true);
  if (randomRotation) Vantile::ShapeUtil::RotateShapeRandomly(piece);
  return piece;
}

void PoolManager::InstantiatePool(const std::string& shapeTag, int copies) {
  // Gives the tag a list even when every build below fails.
  objectPool.try_emplace(shapeTag);
  ShapeFactory* factory = Factory("InstantiatePool");
  for (int i = 0; i < copies; ++i) {
    engine::GameObject* piece =
        factory != nullptr ? factory->InstantiateShapeByTag(shapeTag) : nullptr;
    if (piece == nullptr) {
      engine::Log::Error("Could not add shape to pool: " + shapeTag);
      // A failed build is skipped, so the list can gain fewer than `copies` pieces.
      continue;
    }
    // As a child of the pool, a waiting piece is destroyed along with it.
    piece->transform().SetParent(&transform());
    piece->SetActive(false);
    // Keyed by the tag the factory gave the piece.
    objectPool[piece->tag()].emplace_back(piece);
  }
}

// Goes round the pool: the piece is not listed, deactivated or put under the pool's transform.
engine::GameObject* PoolManager::InstantiateShapeTagged(const std::string& shapeTag) {
  ShapeFactory* factory = Factory("InstantiateShapeTagged");
  return factory != nullptr ? factory->InstantiateShapeByTag(shapeTag) : nullptr;
}

void PoolManager::Awake() { poolManager() = this; }
