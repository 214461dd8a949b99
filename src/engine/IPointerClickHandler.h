#pragma once
// Mixed into a component that wants to know when a pointer comes down and is lifted on the same object.
// The event system calls it on the first object up the hierarchy from the hit that has one.
#include "engine/PointerEventData.h"

namespace engine {

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
