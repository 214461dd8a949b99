/*
 * Recomputes the element's anchors and offset from the target's current position on each call, so
 * no earlier clamping carries over; a missing target, camera or RectTransform leaves the last
 * placement as it was.
 */
#include "game/scene/ScreenAnchor.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace Vantile::Scene {

void ScreenAnchor::LateUpdate() {
  engine::GameObject* t = target.Get();
  engine::Camera* camera = engine::Camera::main(world());
  auto* rt = gameObject().GetComponent<engine::RectTransform>();
  if (t == nullptr || camera == nullptr || rt == nullptr) return;
  engine::Vec3 point = t->transform().position();
  if (worldY)
    if (std::optional<float> y = worldY()) point.y = *y;
  engine::Vec3 v = camera->WorldToViewportPoint(point);
  rt->anchorMin = rt->anchorMax = {v.x, v.y};
  // Stands as the final placement when the clamp below is skipped.
  rt->anchoredPosition = offset;
  const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
  if (canvas == nullptr) return;
  // The element's centre in canvas units, held far enough inside for its whole rectangle.
  const engine::Vec2 size = canvas->size();
  const engine::Vec2 half{rt->sizeDelta.x / 2 + edgeMargin, rt->sizeDelta.y / 2 + edgeMargin};
  const engine::Vec2 at{v.x * size.x + offset.x, v.y * size.y + offset.y};
  // std::clamp is undefined when its low bound exceeds its high one, as for an element too big for
  // the canvas.
  if (half.x * 2 > size.x || half.y * 2 > size.y) return;
  // Subtracting the anchor point turns the clamped centre back into an offset: width 1000, v.x
  // 0.98, half.x 110 and no offset give 890 - 980 = -90.
  rt->anchoredPosition = {std::clamp(at.x, half.x, size.x - half.x) - v.x * size.x,
                          std::clamp(at.y, half.y, size.y - half.y) - v.y * size.y};
}

}  // namespace Vantile::Scene
