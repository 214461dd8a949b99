/*
 * Works out the collider's world box from the transform's pose and keeps it with its inputs. These
 * are compared on each read, because size is a plain field with no setter that could clear the
 * cache.
 */
#include "engine/BoxCollider2D.h"

#include <cstring>

#include "engine/GameObject.h"

namespace engine {
namespace {
// Comparing bits lets an unchanged NaN still match, while 0 and -0 differ and merely cause a
// recomputation.
bool SameBits(const Vec2& a, const Vec2& b) { return std::memcmp(&a, &b, sizeof(Vec2)) == 0; }
}  // namespace

Bounds BoxCollider2D::worldBounds() const {
  const Transform& t = transform();
  const uint64_t stamp = t.poseStamp();
  if (cache_.poseStamp == stamp && SameBits(cache_.offset, offset) && SameBits(cache_.size, size)) return cache_.bounds;
  Vec3 center, scale;
  float rotation = 0;
  t.WorldPose(Vec3{offset.x, offset.y, 0}, center, rotation, scale);
  cache_.bounds = Bounds::OfRotatedRect(center, {size.x * scale.x, size.y * scale.y}, rotation);
  cache_.poseStamp = stamp;
  cache_.offset = offset;
  cache_.size = size;
  return cache_.bounds;
}

}  // namespace engine
