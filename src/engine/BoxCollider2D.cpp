#include "engine/BoxCollider2D.h"

#include "engine/GameObject.h"

namespace engine {

Bounds BoxCollider2D::worldBounds() const {
  Vec3 center, scale;
  float rotation = 0;
  transform().WorldPose(Vec3{offset.x, offset.y, 0}, center, rotation, scale);
  return Bounds::OfRotatedRect(center, {size.x * scale.x, size.y * scale.y}, rotation);
}

}  // namespace engine
