#pragma once
// The base of everything drawn in the world through the main camera (sprites, lines). Renderers
// are drawn in ascending sortingLayer, then sortingOrder; equal ones in the order they were made.
#include <vector>

#include "engine/Component.h"
#include "engine/DrawList.h"

namespace engine {

class Camera;

class Renderer : public Component {
 public:
  using EngineKindOf = Renderer;
  static constexpr uint32_t kEngineKind = ComponentKind::kRenderer;
  Renderer() { AddEngineKind(kEngineKind); }

  int sortingLayer = 0;
  int sortingOrder = 0;

  // Appends this renderer's items, in screen pixels as seen through `camera`.
  virtual void AppendDrawItems(const Camera& camera, std::vector<DrawItem>& out) const = 0;
};

}  // namespace engine
