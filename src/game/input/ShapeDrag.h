#pragma once
// Forwards the pointer events that hit a piece's grab collider to the drag controller, so pieces
// never read touches themselves. Stateless; every piece gets one when it is initialized.
#include "engine/Component.h"
#include "engine/IPointerDownHandler.h"
#include "engine/IPointerEnterHandler.h"
#include "engine/IPointerMoveHandler.h"
#include "engine/IPointerUpHandler.h"
#include "engine/PointerEventData.h"

class ShapeDrag : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerEnterHandler,
                  public engine::IPointerMoveHandler,
                  public engine::IPointerUpHandler {
 public:
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerMove(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
};
