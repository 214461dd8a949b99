#pragma once
// Draws a polyline of a given width through the main camera: points in world space, or in the
// object's local space when useWorldSpace is false (so moving or scaling the object carries the
// line). A closed line (`loop`) joins its last point to its first.
#include <vector>

#include "engine/Renderer.h"

namespace engine {

class LineRenderer : public Cloneable<LineRenderer, Renderer> {
 public:
  std::vector<Vec3> points;
  bool useWorldSpace = true;
  bool loop = false;
  float width = 0.1f;  // world units
  Color color = Color::White();

  void SetPositions(std::vector<Vec3> positions) { points = std::move(positions); }
  int positionCount() const { return static_cast<int>(points.size()); }
  // A point of the line in world space.
  Vec3 WorldPoint(int index) const;

  void AppendDrawItems(const Camera& camera, std::vector<DrawItem>& out) const override;
};

}  // namespace engine
