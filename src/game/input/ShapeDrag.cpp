/*
 * Passes each pointer event on a piece to the drag controller, together with the piece's object,
 * and keeps nothing itself. The controller is looked up anew for every event, and without one the
 * event is dropped.
 */
#include "game/input/ShapeDrag.h"

#include "game/input/ShapeDragController.h"

using Vantile::ShapeDragController;

void ShapeDrag::OnPointerDown(engine::PointerEventData& eventData) {
  if (ShapeDragController* controller = ShapeDragController::Instance())
    controller->NotifyShapePointerDown(&gameObject(), eventData.position);
}

void ShapeDrag::OnPointerEnter(engine::PointerEventData& eventData) {
  if (ShapeDragController* controller = ShapeDragController::Instance())
    controller->NotifyShapePointerEnter(&gameObject(), eventData.position);
}

void ShapeDrag::OnPointerMove(engine::PointerEventData& eventData) {
  if (ShapeDragController* controller = ShapeDragController::Instance())
    controller->NotifyShapePointerMove(&gameObject(), eventData.position);
}

// No position is passed, since the controller takes drag positions from the touches it polls.
void ShapeDrag::OnPointerUp(engine::PointerEventData& /*eventData*/) {
  if (ShapeDragController* controller = ShapeDragController::Instance())
    controller->NotifyShapePointerUp(&gameObject());
}
