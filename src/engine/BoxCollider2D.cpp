#include "engine/BoxCollider2D.h"

#include "engine/GameObject.h"

namespace engine {

Bounds BoxCollider2D::worldBounds() const {
  const Transform& t = transform();
  Vec3 scale = t.lossyScale();
  Vec3 center = t.TransformPoint(Vec3{offset.x, offset.y, 0});
  return Bounds::OfRotatedRect(center, {size.x * scale.x, size.y * scale.y}, t.rotationZ());
}

}  // namespace engine
