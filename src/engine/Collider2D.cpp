/*
 * Gives each collider a process-wide creation number and ties it to the world's Physics2D,
 * registering in Awake and reporting its end in OnDestroy.
 */
#include "engine/Collider2D.h"

#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/World.h"

namespace engine {
namespace {
uint64_t g_nextColliderIndex = 1;
}

Collider2D::Collider2D() : creationIndex_(g_nextColliderIndex++) { AddEngineKind(kEngineKind); }

// A copy takes a new index, so it does not tie with its source; its kind bits come through
// Component's copy.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other), isTrigger(other.isTrigger), offset(other.offset), creationIndex_(g_nextColliderIndex++) {}

bool Collider2D::OverlapPoint(Vec2 p) const {
  Bounds b = worldBounds();
  Vec3 lo = b.min(), hi = b.max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

void Collider2D::Awake() { world().GetSystem<Physics2D>().Register(*this); }

void Collider2D::OnDestroy() {
  if (auto* physics = world().FindSystem<Physics2D>()) physics->ColliderDestroyed(*this);
}

}  // namespace engine
