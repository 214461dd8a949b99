#pragma once
// One finger on the screen during one frame, as the Input system reports it.
#include "engine/InputEvent.h"
#include "engine/Math.h"

namespace engine {

struct Touch {
  int fingerId = 0;
  Vec2 position;       // screen pixels, origin at the lower left
  Vec2 deltaPosition;  // movement since the last frame
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
