/*
 * Turns an icon while its overlay is active. The overlay's active state is the only stop signal:
 * HideSpinner switches it off, and the routine ends at its next check.
 */
#include "game/ui/LoadingSpinner.h"

#include "engine/RectTransform.h"
#include "engine/World.h"

namespace Vantile::Util {

void LoadingSpinner::ShowSpinner() {
  // Must come before the routine starts, which would otherwise find the overlay inactive and end
  // at once.
  if (engine::GameObject* overlay = loading.Get()) overlay->SetActive(true);
  StartRoutine(RotateSpinner());
}

void LoadingSpinner::HideSpinner() {
  if (engine::GameObject* overlay = loading.Get()) overlay->SetActive(false);
}

engine::Routine LoadingSpinner::RotateSpinner() {
  for (;;) {
    engine::GameObject* overlay = loading.Get();
    if (overlay == nullptr || !overlay->activeSelf()) co_return;
    if (engine::RectTransform* rect = spinner.Get())
      rect->transform().localEulerAngles.z += spinSpeed * world().time().deltaTime;
    co_await engine::NextFrame();
  }
}

void LoadingSpinner::Awake() {
  if (LoadingSpinner* other = instance().Get(); other != nullptr && other != this) {
    world().Destroy(&gameObject());
    return;
  }
  instance() = engine::Ref<LoadingSpinner>(this);
}

}  // namespace Vantile::Util
