#pragma once
// Routes pointers (this frame's touches; the mouse is finger 0) to the topmost object under them.
//
// A hit test tries the user interface first: root canvases from the highest sortingOrder down,
// and within a canvas the last-drawn raycast-target graphic under the point. Graphics under a
// canvas group with blocksRaycasts = false are skipped. Any UI hit hides what lies below,
// world colliders included. Without a UI hit, the world colliders under the point (through the
// main camera) are tried: the one whose object's SpriteRenderer sorts highest (layer, then
// order; objects without one count as layer 0, order 0) wins, ties going to the newest collider.
//
// Each event goes to the first object from the hit up the hierarchy that has an enabled handler
// for it, and to every such handler on that object:
//   enter/exit  when the object under a pointer changes (a press enters first; a release exits),
//   down        when a pointer comes down; the object hit becomes the press object,
//   move        when a pointer over an object moves,
//   drag        to the press object's drag handler when its pointer moves,
//   up          to the press object's up handler when its pointer is lifted, wherever it is,
//   click       after up, when the pointer is lifted over the same click handler it came down on.
// Routing runs in the input phase of the frame, before any Update.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/PointerEventData.h"
#include "engine/System.h"
#include "engine/Touch.h"

namespace engine {

class Canvas;
class GameObject;

class EventSystem : public System {
 public:
  // Disabled, no pointer events are sent (pointers down at the time get their exits).
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }

  // The object a pointer at this screen point hits, or nullptr.
  GameObject* Raycast(World& world, Vec2 screenPoint) const;
  GameObject* RaycastUI(World& world, Vec2 screenPoint) const;
  GameObject* RaycastWorld(World& world, Vec2 screenPoint) const;
  // Whether a pointer at this point would hit the user interface.
  bool IsPointerOverUI(World& world, Vec2 screenPoint) const { return RaycastUI(world, screenPoint) != nullptr; }

  void OnInput(World& world) override;

 private:
  struct PointerState {
    PointerEventData data;
    Ref<GameObject> pressHit;  // the object hit when the pointer came down
    bool pressed = false;
    bool seen = false;  // still listed this frame
  };
  void Process(World& world, const Touch& touch);
  void UpdateHover(PointerState& state, GameObject* hit);
  void Release(PointerState& state, GameObject* hit, bool canceled);
  // Every canvas of the world in scene order (objects as made, then components), found again
  // only when canvases were made or freed since the last look.
  const std::vector<Canvas*>& CanvasesInSceneOrder(World& world) const;

  std::map<int, PointerState> pointers_;
  mutable std::vector<Canvas*> canvases_;
  mutable const World* canvasesWorld_ = nullptr;
  mutable uint64_t canvasesStamp_ = 0;
  bool enabled_ = true;
};

}  // namespace engine
