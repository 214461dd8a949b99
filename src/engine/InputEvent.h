#pragma once
// Raw input a backend hands the engine each frame: touches (the mouse is finger 0) and keys.
#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct InputEvent {
  enum class Kind { Touch, Back };
  Kind kind = Kind::Touch;
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;  // Began, Moved or Ended from a backend
  Vec2 position;                          // screen pixels, origin at the lower left
};

}  // namespace engine
