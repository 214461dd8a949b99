#pragma once
// Forwards the pointer events that hit a piece's grab collider to the drag controller. Stateless.
// The handlers take the engine's pointer event data; the component is registered as the
// pointer-down/enter/move/up receiver of its piece once the engine's pointer interfaces exist.
#include "engine/Component.h"
#include "game/EngineForward.h"

class ShapeDrag : public engine::Component {
 public:
  void OnPointerDown(const engine::PointerEventData& eventData);
  void OnPointerEnter(const engine::PointerEventData& eventData);
  void OnPointerMove(const engine::PointerEventData& eventData);
  void OnPointerUp(const engine::PointerEventData& eventData);
};
