#pragma once
// A drawable of the demo scene: one draw item placed at its object's position (screen pixels)
// and turned with its object, optionally spinning. Stands in until the engine's sprite renderer
// and texts take over the scene.
#include <utility>

#include "engine/Component.h"
#include "engine/DrawList.h"

namespace driver {

class DemoDrawable : public engine::Component {
 public:
  explicit DemoDrawable(engine::DrawItem item, float spinDegreesPerSecond = 0)
      : item_(std::move(item)), spin_(spinDegreesPerSecond) {}

  // The item as it is drawn this frame.
  engine::DrawItem Item() const;

 protected:
  void Update() override;

 private:
  engine::DrawItem item_;
  float spin_;
};

}  // namespace driver
