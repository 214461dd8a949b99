#pragma once
// Position, rotation and scale of a game object relative to its parent, and the parent/child tree.
//
// Rotation is kept as Euler angles in degrees; the game only turns about z (the axis towards the
// viewer), and world positions combine parent rotations about z and per-axis scales.
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : gameObject_(&owner) {}

  GameObject& gameObject() const { return *gameObject_; }

  Transform* parent() const { return parent_; }
  // Moves this transform under `parent` (nullptr: the scene root). With `worldPositionStays` the
  // world position, z rotation and scale are kept; otherwise the local values are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  // The direct child with this object name, or nullptr.
  Transform* Find(std::string_view name) const;
  bool IsChildOf(const Transform& other) const;

  Vec3 localPosition{};
  Vec3 localEulerAngles{};
  Vec3 localScale{1, 1, 1};

  Vec3 position() const;  // world position
  void SetPosition(Vec3 world);
  float rotationZ() const;  // world rotation about z, degrees
  void SetRotationZ(float worldDegrees);
  Vec3 lossyScale() const;
  // Local point of this transform to world space, and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  // TransformPoint(local), rotationZ() and lossyScale() in one walk up the tree, to the same bits.
  void WorldPose(Vec3 local, Vec3& point, float& rotationZ, Vec3& lossyScale) const;

 private:
  friend class GameObject;
  friend class World;
  void DetachFromParent();

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
