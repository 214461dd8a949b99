#pragma once
// Mixed into a component that wants to know when a pointer moves onto the object (or comes down on it).
// The event system calls it on the first object up the hierarchy from the hit that has one.
#include "engine/PointerEventData.h"

namespace engine {

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

}  // namespace engine
