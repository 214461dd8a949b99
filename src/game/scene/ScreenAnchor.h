#pragma once
// Keeps a user-interface element over a point of the world (a tray slot), a pixel offset away, as
// the layout moves and scales the world: each frame its anchors become the viewport point of the
// target through the main camera. It never leaves the screen: on a layout that puts the target
// near an edge, the element stops `edgeMargin` inside it.
#include <functional>
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {
class GameObject;
}

namespace Vantile::Scene {

class ScreenAnchor : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Vec2 offset;  // canvas units from the target's point
  // When set and giving a value: the world height to stand at, in place of the target's.
  std::function<std::optional<float>()> worldY;
  float edgeMargin = 0;  // canvas units the element keeps from the screen's edges

 protected:
  void LateUpdate() override;
};

}  // namespace Vantile::Scene
