#pragma once
// The 2D physics step: trigger contacts between box colliders, and point queries for pointers.
//
// Once per frame (OnPhysics, after routines) the step finds every pair of colliders that may
// touch: both enabled on active objects, at least one a trigger, their layers allowed to meet, and
// not on the same object or one object and its descendant (an object tree moves as one body).
// Two boxes touch when they overlap by more than kContactEpsilon on both axes, so boxes that only
// share an edge (neighbouring board cells, or a cell and a trigger resting exactly on its border)
// do not touch.
//
// Contacts are gathered during the step and delivered after it, so no game code runs inside it.
// Delivery order: first every ended contact (OnTriggerExit2D), then every new contact
// (OnTriggerEnter2D), then every lasting one (OnTriggerStay2D, every step while it lasts). Within
// each group pairs are ordered by the creation index of their first collider, then their second;
// each pair calls the components of the first collider's object, then those of the second's.
// Trigger calls reach every live component of the object, enabled or not, so a component may
// switch itself on in response and its enter/exit bookkeeping stays balanced.
//
// A collider takes part in a step only while it is enabled, its object is active and its object is
// not being destroyed. One that is disabled or whose object goes inactive ends its contacts at the
// next step (exit delivered to both sides). One whose object is being destroyed ends them at the
// next step too, or at its destruction if that comes first; only the other side (when it is not
// being destroyed as well) gets the exit, and nothing calls into the dying object. A destroyed
// collider on a living object ends its contacts when it is destroyed, with exits to both sides.
// A collider that stops taking part while a step's reports are delivered gets no enter or stay
// from it; a contact whose enter was so held back is forgotten, so no exit follows either.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/System.h"

namespace engine {

class Collider2D;

class Physics2D : public System {
 public:
  static constexpr float kContactEpsilon = 1e-4f;

  // Whether colliders on these two layers may touch (all layers may, until told otherwise).
  void SetLayerCollision(const std::string& layerA, const std::string& layerB, bool collide);
  bool GetLayerCollision(const std::string& layerA, const std::string& layerB) const;

  // Colliders taking part in the step under the point (edges included), oldest first.
  std::vector<Collider2D*> OverlapPoint(Vec2 worldPoint) const;

  // Contacts alive after the last step.
  int contactCount() const { return static_cast<int>(contacts_.size()); }
  bool IsTouching(const Collider2D& a, const Collider2D& b) const;

  void OnPhysics(World& world) override;

  // Called by colliders when they are created and destroyed.
  void Register(Collider2D& collider);
  void ColliderDestroyed(Collider2D& collider);

 private:
  using PairKey = std::pair<uint64_t, uint64_t>;
  struct Contact {
    Ref<Collider2D> a;  // the older collider
    Ref<Collider2D> b;
  };
  enum class Phase { Enter, Stay, Exit };
  struct Box {
    Collider2D* collider;
    uint64_t creationIndex;
    float minX, maxX, minY, maxY;
    bool isTrigger;
  };
  using ContactList = std::vector<std::pair<PairKey, Contact>>;  // sorted by key
  static PairKey KeyOf(const Collider2D& a, const Collider2D& b);
  static bool SameBody(const Collider2D& a, const Collider2D& b);
  // Live colliders, oldest first (colliders_ is kept in creation order).
  std::vector<Collider2D*> LiveColliders() const;
  // Enabled, on an active object, and not on one being destroyed.
  static bool TakesPart(const Collider2D& collider);
  static Box BoxOf(Collider2D& collider);
  // Sorts the boxes by minX, ties by creation index: the same order whatever sort does it, so
  // the last step's order is the starting point (boxes that did not move need no work). Returns
  // false when a box has no number on x, and so no order along x holds.
  bool SortBoxes(std::vector<Box>& boxes);
  // Calls the phase's hook on every live component of `self`'s object, with `other` as argument.
  static void Notify(Phase phase, Collider2D& self, Collider2D& other);
  // An ended contact: the exit goes to each side whose object is not being destroyed.
  static void DeliverExit(Collider2D& a, Collider2D& b);
  // Drops a contact from the list of the last step, so the next step sees no end of it.
  void Forget(const PairKey& key);

  std::vector<Ref<Collider2D>> colliders_;  // by creation index
  ContactList contacts_;
  // Scratch of one step, kept to save their allocation each frame.
  std::vector<Box> boxes_;
  std::vector<Box> sorted_;
  std::vector<uint32_t> order_;  // the last step's sorted order, as indices into its box list
  std::vector<uint32_t> nextTrigger_;  // per sorted box, the first trigger box at or after it
  ContactList current_;
  std::set<std::pair<std::string, std::string>> ignoredLayers_;
};

}  // namespace engine
