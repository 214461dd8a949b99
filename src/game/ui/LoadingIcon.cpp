/*
 * Turns its object about the z axis and asks the world for another frame after each step.
 */
#include "game/ui/LoadingIcon.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace Vantile::UI {

void LoadingIcon::MoveTo(engine::Vec2 point) {
  if (engine::RectTransform* r = rect.Get()) r->anchoredPosition = point;
}

void LoadingIcon::Awake() { rect = engine::Ref<engine::RectTransform>(gameObject().GetComponent<engine::RectTransform>()); }

void LoadingIcon::Update() {
  // Scaled by frame time: at 90 degrees per second, a 0.02 second frame adds 1.8.
  transform().localEulerAngles.z += RotationSpeed * world().time().deltaTime;
  world().RequestNextFrame();
}

}  // namespace Vantile::UI
