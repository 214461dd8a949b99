#include "game/input/ShapeDrag.h"

void ShapeDrag::OnPointerDown(const engine::PointerEventData& /*eventData*/) {
  // not built yet
}

void ShapeDrag::OnPointerEnter(const engine::PointerEventData& /*eventData*/) {
  // not built yet
}

void ShapeDrag::OnPointerMove(const engine::PointerEventData& /*eventData*/) {
  // not built yet
}

void ShapeDrag::OnPointerUp(const engine::PointerEventData& /*eventData*/) {
  // not built yet
}
