#pragma once
// Spins its object about the axis towards the viewer, `_speed` degrees a second (negative turns
// clockwise).
#include "engine/Component.h"

namespace Vantile {

class RotateTransform : public engine::Component {
 public:
  float _speed = 90;  // degrees per second; set in the scene

 protected:
  void Update() override;
};

}  // namespace Vantile
