/*
 * Pulses the scale of each child every frame, starting neighbours 2.1 radians apart.
 */
#include "game/board/SparkleEffect.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace Vantile {

void SparkleEffect::Update() {
  _time += world().time().deltaTime;
  world().RequestNextFrame();
  int i = 0;
  for (engine::Transform* child : transform().children()) {
    const float phase = _time * twinkleRate + static_cast<float>(i) * 2.1f;
    // Ranges from 0.45 to 1, so no child vanishes or mirrors.
    const float s = 0.45f + 0.55f * std::fabs(std::sin(phase));
    child->localScale = {s, s, 1};
    ++i;
  }
}

}  // namespace Vantile
