#include "game/pieces/PoolManager.h"

void PoolManager::InitPool(int /*shapesToAdd*/) {
  // not built yet
}

engine::GameObject* PoolManager::GetNextShape(bool /*forceSinglePieceShape*/,
                                              bool /*randomRotation*/) {
  // not built yet
  return nullptr;
}

engine::GameObject* PoolManager::GetShapeNamed(const std::string& /*desiredShapeName*/,
                                               bool /*randomRotation*/) {
  // not built yet
  return nullptr;
}

engine::GameObject* PoolManager::GetObjectFromPool(const std::string& /*shapeTag*/,
                                                   bool /*randomRotation*/) {
  // not built yet
  return nullptr;
}

void PoolManager::InstantiatePool(const std::string& /*shapeTag*/, int /*copies*/) {
  // not built yet
}

engine::GameObject* PoolManager::InstantiateShapeTagged(const std::string& /*shapeTag*/) {
  // not built yet
  return nullptr;
}

void PoolManager::Awake() {
  // not built yet
}
