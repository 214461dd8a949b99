#pragma once
// Mixed into a component that wants to know when the pointer that came down on the object is lifted, wherever it is now.
// The event system calls it on the first object up the hierarchy from the hit that has one.
#include "engine/PointerEventData.h"

namespace engine {

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine
