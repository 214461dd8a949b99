/*
 * Projects a polyline's points through the camera into one screen-space line item; with fewer than
 * two points, no alpha or no width it adds nothing.
 */
#include "engine/LineRenderer.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace engine {

Vec3 LineRenderer::WorldPoint(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  Vec3 p = points[static_cast<size_t>(index)];
  return useWorldSpace ? p : transform().TransformPoint(p);
}

void LineRenderer::AppendDrawItems(const Camera& camera, std::vector<DrawItem>& out) const {
  if (points.size() < 2 || color.a <= 0 || width <= 0) return;
  DrawItem item;
  item.kind = DrawItem::Kind::Line;
  item.points.reserve(points.size());
  for (int i = 0; i < positionCount(); ++i) {
    Vec3 s = camera.WorldToScreenPoint(WorldPoint(i));
    item.points.push_back({s.x, s.y});
  }
  item.loop = loop;
  // World units become pixels here: a width of 0.1 at 100 pixels per unit gives 10.
  item.width = width * camera.pixelsPerUnit();
  item.color = color;
  out.push_back(std::move(item));
}

}  // namespace engine
