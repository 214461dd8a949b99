#pragma once
// A rectangular 2D collider: `size` in the object's local units around `offset`.
//
// Its world box takes the object's position and lossy scale. A turned object is covered by the
// axis-aligned box around the turned rectangle, which is exact for quarter turns (the only turns
// the game's colliders make) and a little generous otherwise.
#include "engine/Collider2D.h"

namespace engine {

class BoxCollider2D : public Cloneable<BoxCollider2D, Collider2D> {
 public:
  Vec2 size{1, 1};

  Bounds worldBounds() const override;
};

}  // namespace engine
