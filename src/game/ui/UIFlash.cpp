#include "game/ui/UIFlash.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace Vantile {

void UIFlash::OnEnable() {
  StopRoutine(coFlash);
  coFlash = StartRoutine(Flash());
}

void UIFlash::OnDisable() {
  StopRoutine(coFlash);
  coFlash = {};
  if (engine::CanvasGroup* g = group.Get()) g->alpha = 0;
}

engine::Routine UIFlash::Flash() {
  float value = 0;
  float target = 1;
  while (gameObject().activeInHierarchy()) {
    // A rate of 0 would divide by nothing: the group then simply shows.
    const float step = flashRate > 0 ? world().time().deltaTime / flashRate : 1.0f;
    value += target > 0 ? step : -step;  // overshoots the end, where the target turns
    if (value > 1) {
      value = 1;
      target = 0;
    } else if (value < 0) {
      value = 0;
      target = 1;
    }
    if (engine::CanvasGroup* g = group.Get()) g->alpha = value;
    co_await engine::NextFrame();
  }
}

}  // namespace Vantile
