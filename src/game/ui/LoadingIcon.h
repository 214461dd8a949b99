#pragma once
// A turning loading icon (the skin panel's).
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "game/EngineForward.h"

namespace Vantile::UI {

class LoadingIcon : public engine::Component {
 public:
  void MoveTo(engine::Vec2 point);

  float RotationSpeed = 0;  // degrees per second, set in the scene

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::RectTransform> rect;
};

}  // namespace Vantile::UI
