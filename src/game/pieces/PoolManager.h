#pragma once
// Keeps ready-made, inactive pieces by shape tag so that dealing normally only activates one.
// A piece taken out belongs to its taker and never comes back.
#include <deque>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "game/WorldState.h"

class PoolManager : public engine::Component {
 public:
  static PoolManager* Instance() { return poolManager().Get(); }

  // Adds `shapesToAdd` copies of every shape of the active catalogue.
  void InitPool(int shapesToAdd);
  engine::GameObject* GetNextShape(bool forceSinglePieceShape, bool randomRotation);
  engine::GameObject* GetShapeNamed(const std::string& desiredShapeName, bool randomRotation);
  // First in, first out; an empty list is refilled with poolLength copies first.
  engine::GameObject* GetObjectFromPool(const std::string& shapeTag, bool randomRotation);
  void InstantiatePool(const std::string& shapeTag, int copies);
  engine::GameObject* InstantiateShapeTagged(const std::string& shapeTag);

  int poolLength = 3;

 protected:
  void Awake() override;

 private:
  static engine::Ref<PoolManager>& poolManager() { return Vantile::RegisteredInstance<PoolManager>(); }
  std::map<std::string, std::deque<engine::Ref<engine::GameObject>>> objectPool;
};
