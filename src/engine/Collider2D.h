#pragma once
// The base of 2D colliders. A collider takes part in the physics step while it is enabled and its
// object is active; a trigger collider reports contacts (see Physics2D) instead of blocking.
// Each collider has a creation index, which orders contacts and breaks ties between hits.
#include <cstdint>

#include "engine/Bounds.h"
#include "engine/Component.h"

namespace engine {

class Collider2D : public Component {
 public:
  using EngineKindOf = Collider2D;
  static constexpr uint32_t kEngineKind = ComponentKind::kCollider2D;
  Collider2D();
  Collider2D(const Collider2D& other);
  Collider2D& operator=(const Collider2D&) = delete;

  bool isTrigger = false;
  Vec2 offset;  // centre of the shape in the object's local space

  // The world-space box the physics step tests (the axis-aligned box around the shape).
  virtual Bounds worldBounds() const = 0;
  // Whether the world point lies inside the shape (edges included).
  bool OverlapPoint(Vec2 worldPoint) const;

  uint64_t creationIndex() const { return creationIndex_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  uint64_t creationIndex_;
};

}  // namespace engine
