#pragma once
// A push button: onClick is raised when a pointer comes down and is lifted on it while it is
// interactable. Its graphic darkens while pressed.
#include <memory>

#include "engine/Event.h"
#include "engine/IPointerClickHandler.h"
#include "engine/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Button>(*this); }
};

}  // namespace engine
