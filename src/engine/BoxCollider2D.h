#pragma once
// A rectangular 2D collider: `size` in the object's local units around `offset`.
//
// Its world box takes the object's position and lossy scale. A turned object is covered by the
// axis-aligned box around the turned rectangle, which is exact for quarter turns (the only turns
// the game's colliders make) and a little generous otherwise. The box is kept between reads while
// the transform's pose stamp, `size` and `offset` stay the same, so board cells that never move
// cost a comparison per step instead of a walk up their tree.
#include <cstdint>

#include "engine/Collider2D.h"

namespace engine {

class BoxCollider2D : public Cloneable<BoxCollider2D, Collider2D> {
 public:
  Vec2 size{1, 1};

  Bounds worldBounds() const override;

 private:
  // The last box worked out and what it was worked out from. A copy starts empty.
  struct BoundsCache {
    BoundsCache() = default;
    BoundsCache(const BoundsCache&) {}
    BoundsCache& operator=(const BoundsCache&) { return *this = BoundsCache(); }
    BoundsCache& operator=(BoundsCache&&) = default;

    uint64_t poseStamp = 0;  // 0: none
    Vec2 offset, size;  // compared to the bit
    Bounds bounds;
  };
  mutable BoundsCache cache_;
};

}  // namespace engine
