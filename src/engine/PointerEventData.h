#pragma once
// What a pointer handler is told about the pointer (a finger; the mouse is finger 0).
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;       // screen pixels, origin at the lower left
  Vec2 pressPosition;  // where the pointer came down
  Vec2 delta;          // movement since the last frame
  Ref<GameObject> pointerPress;          // the object that took the press (none before a press)
  Ref<GameObject> pointerEnter;          // the object the pointer is over (enter/exit target)
  Ref<GameObject> pointerCurrentRaycast;  // the object hit under the pointer this frame
  bool dragging = false;  // pressed and moved since the press
};

}  // namespace engine
