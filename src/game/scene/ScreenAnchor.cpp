#include "game/scene/ScreenAnchor.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace Vantile::Scene {

void ScreenAnchor::LateUpdate() {
  engine::GameObject* t = target.Get();
  engine::Camera* camera = engine::Camera::main(world());
  auto* rt = gameObject().GetComponent<engine::RectTransform>();
  if (t == nullptr || camera == nullptr || rt == nullptr) return;
  engine::Vec3 v = camera->WorldToViewportPoint(t->transform().position());
  rt->anchorMin = rt->anchorMax = {v.x, v.y};
  rt->anchoredPosition = offset;
}

}  // namespace Vantile::Scene
