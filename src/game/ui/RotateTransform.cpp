/*
 * Adds speed times frame time to the z angle, so 90 turns 9 degrees in 0.1 seconds.
 */
#include "game/ui/RotateTransform.h"

#include "engine/Transform.h"
#include "engine/World.h"

namespace Vantile {

void RotateTransform::Update() {
  engine::Vec3 angles = transform().localEulerAngles;
  angles.z += _speed * world().time().deltaTime;
  transform().localEulerAngles = angles;
  world().RequestNextFrame();
}

}  // namespace Vantile
