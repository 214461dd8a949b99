#pragma once
// Position, rotation and scale of a game object relative to its parent, and the parent/child tree.
//
// Rotation is kept as Euler angles in degrees; the game only turns about z (the axis towards the
// viewer), and world positions combine parent rotations about z and per-axis scales.
#include <cstdint>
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

  // A number standing for this transform's world pose: it changes whenever the local position,
  // z rotation or scale of this transform or of any ancestor changes (to the bit), or the parent
  // chain does. Numbers are never reused, so while it reads the same, anything worked out from
  // the world pose (a collider's world box) may be kept. The local values are public fields, so
  // each read compares them with the values the number was given for.
  uint64_t poseStamp() const {
    if (openPosePass_ != 0 && pose_.pass == openPosePass_) return pose_.stamp;
    return CheckPoseStamp();
  }

  // While one is open, nothing may move or re-parent transforms: each transform's stamp is then
  // checked once and reused by every later read (the physics step and hit tests open one, so a
  // parent shared by many colliders is compared once). Passes nest.
  class PosePass {
   public:
    PosePass();
    ~PosePass();
    PosePass(const PosePass&) = delete;
    PosePass& operator=(const PosePass&) = delete;
  };

 private:
  friend class GameObject;
  friend class World;
  void DetachFromParent();
  uint64_t CheckPoseStamp() const;

  // The local values and parent a stamp was given for. A copy starts without a stamp.
  struct PoseCache {
    PoseCache() = default;
    PoseCache(const PoseCache&) {}
    PoseCache& operator=(const PoseCache&) { return *this = PoseCache(); }
    PoseCache& operator=(PoseCache&&) = default;

    Vec3 position, eulerAngles, scale;  // compared to the bit
    const Transform* parent = nullptr;
    uint64_t parentStamp = 0;
    uint64_t stamp = 0;  // 0: none yet
    uint64_t pass = 0;   // the pose pass the stamp was last checked in; 0: none
  };

  static inline uint64_t openPosePass_ = 0;  // the open pose pass's number; 0: none open

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable PoseCache pose_;
};

}  // namespace engine
