#pragma once
// Mixed into a component that wants to know when a pointer over the object moves.
// The event system calls it on the first object up the hierarchy from the hit that has one.
#include "engine/PointerEventData.h"

namespace engine {

class IPointerMoveHandler {
 public:
  virtual ~IPointerMoveHandler() = default;
  virtual void OnPointerMove(PointerEventData& eventData) = 0;
};

}  // namespace engine
