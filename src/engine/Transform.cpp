/*
 * Keeps the parent/child tree and converts between local and world space by following parent
 * links. Only local values are the source of truth; world position, rotation and scale are worked
 * out on each call. Pose stamps let callers notice a changed world pose: CheckPoseStamp compares
 * the local values and the parent's stamp with those remembered, and an open PosePass lets later
 * reads skip that check.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cstring>

#include "engine/GameObject.h"

namespace engine {
namespace {

Vec3 RotateZ(Vec3 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * kDeg2Rad;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }

// Unlike ==, this tells 0 from -0 and finds a NaN equal to itself, so a NaN does not hand out a
// new stamp on every read.
bool SameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

int g_posePassDepth = 0;
uint64_t g_lastPosePass = 0;  // pass numbers are never reused
uint64_t g_lastPoseStamp = 0;

}  // namespace

Transform::PosePass::PosePass() {
  // Only the outermost pass takes a number; nested ones share it, and so share the stamps already
  // checked.
  if (g_posePassDepth++ == 0) openPosePass_ = ++g_lastPosePass;
}

Transform::PosePass::~PosePass() {
  if (--g_posePassDepth == 0) openPosePass_ = 0;
}

// Asking for the parent's stamp first carries the check up to the root, so a moved ancestor
// changes the stamps of everything below it when they are next read.
uint64_t Transform::CheckPoseStamp() const {
  const uint64_t parentStamp = parent_ != nullptr ? parent_->poseStamp() : 0;
  // All three Euler angles are compared, though only z counts: a turn about x or y hands out a
  // new stamp for nothing, which costs one recomputation and is never wrong.
  if (pose_.stamp == 0 || pose_.parent != parent_ || pose_.parentStamp != parentStamp ||
      !SameBits(pose_.position, localPosition) || !SameBits(pose_.eulerAngles, localEulerAngles) ||
      !SameBits(pose_.scale, localScale)) {
    pose_.position = localPosition;
    pose_.eulerAngles = localEulerAngles;
    pose_.scale = localScale;
    pose_.parent = parent_;
    pose_.parentStamp = parentStamp;
    pose_.stamp = ++g_lastPoseStamp;
  }
  pose_.pass = openPosePass_;
  return pose_.stamp;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (parent_ == nullptr) return 0;
  auto& c = parent_->children_;
  return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

// The index counts after this transform is taken out: moving A to 1 in A, B, C gives B, A, C.
// Clamping lets any large index mean last.
void Transform::SetSiblingIndex(int index) {
  if (parent_ == nullptr) return;
  auto& c = parent_->children_;
  c.erase(std::find(c.begin(), c.end(), this));
  index = std::clamp(index, 0, static_cast<int>(c.size()));
  c.insert(c.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view name) const {
  for (auto* child : children_)
    if (child->gameObject().name() == name) return child;
  return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_)
    if (t == &other) return true;
  return false;
}

// Scale, then turn, then shift, level by level: local (1, 0) with scale 2, a 90 degree turn and
// position (5, 0) becomes (5, 2) in the parent's space.
Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = localPosition + RotateZ(Vec3::Scale(localScale, local), localEulerAngles.z);
  return parent_ != nullptr ? parent_->TransformPoint(p) : p;
}

void Transform::WorldPose(Vec3 local, Vec3& point, float& rotation, Vec3& scale) const {
  constexpr int kMaxDepth = 32;
  const Transform* chain[kMaxDepth];
  int depth = 0;
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (depth == kMaxDepth) {  // deeper than any scene: the plain way
      point = TransformPoint(local);
      rotation = rotationZ();
      scale = lossyScale();
      return;
    }
    chain[depth++] = t;
  }
  // The point goes up from here, like TransformPoint; rotation and scale build down from the root,
  // in the order rotationZ and lossyScale combine them.
  Vec3 p = local;
  for (int i = 0; i < depth; ++i) {
    const Transform* t = chain[i];
    p = t->localPosition + RotateZ(Vec3::Scale(t->localScale, p), t->localEulerAngles.z);
  }
  // Adding to 0 looks idle but repeats what rotationZ() does at the root, where it turns -0 into
  // 0; without it the bits could differ.
  float r = 0.0f;
  Vec3 s = chain[depth - 1]->localScale;
  r = chain[depth - 1]->localEulerAngles.z + r;
  for (int i = depth - 2; i >= 0; --i) {
    s = Vec3::Scale(s, chain[i]->localScale);
    r = chain[i]->localEulerAngles.z + r;
  }
  point = p;
  rotation = r;
  scale = s;
}

// Undoes TransformPoint in reverse, outermost parent first: world x 5 with position 1 and scale 2
// gives 2. An axis with zero scale cannot be undone and yields 0.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
  p = RotateZ(p - localPosition, -localEulerAngles.z);
  return {SafeDiv(p.x, localScale.x), SafeDiv(p.y, localScale.y), SafeDiv(p.z, localScale.z)};
}

Vec3 Transform::position() const {
  return parent_ != nullptr ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
  localPosition = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
}

// Angles are summed without wrapping, so 270 under a parent at 180 reads 450.
float Transform::rotationZ() const {
  return localEulerAngles.z + (parent_ != nullptr ? parent_->rotationZ() : 0.0f);
}

void Transform::SetRotationZ(float worldDegrees) {
  localEulerAngles.z = worldDegrees - (parent_ != nullptr ? parent_->rotationZ() : 0.0f);
}

Vec3 Transform::lossyScale() const {
  return parent_ != nullptr ? Vec3::Scale(parent_->lossyScale(), localScale) : localScale;
}

void Transform::DetachFromParent() {
  if (parent_ == nullptr) return;
  auto& c = parent_->children_;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
  parent_ = nullptr;
  gameObject().RefreshActiveInHierarchy();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent != nullptr && parent->IsChildOf(*this)) return;  // would make a cycle
  // The active state and world pose must be read before detaching, since both can depend on the
  // old parent.
  bool wasActive = gameObject().activeInHierarchy();
  Vec3 worldPos = position();
  float worldRot = rotationZ();
  Vec3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_ != nullptr) parent_->children_.push_back(this);
  gameObject().RefreshActiveInHierarchy();
  if (worldPositionStays) {
    Vec3 ps = parent_ != nullptr ? parent_->lossyScale() : Vec3::One();
    // Dividing by the new parent's scale keeps the world scale: 2 under a parent of 4 becomes 0.5
    // locally.
    localScale = {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)};
    SetRotationZ(worldRot);
    SetPosition(worldPos);
  }
  gameObject().OnHierarchyActiveMaybeChanged(wasActive);
}

}  // namespace engine
