#pragma once
// Mixed into a component that wants to know when a pointer leaves the object, or is lifted while over it.
// The event system calls it on the first object up the hierarchy from the hit that has one.
#include "engine/PointerEventData.h"

namespace engine {

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

}  // namespace engine
