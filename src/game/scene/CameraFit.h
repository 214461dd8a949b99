#pragma once
// Keeps the camera's view right for the screen's shape: `viewHalfHeight` world units above and
// below the centre, widened on screens too narrow to show `minViewWidth` across. It follows the
// screen every frame, so a resized or turned window keeps the whole board in view.
#include "engine/Component.h"

namespace Vantile::Scene {

class CameraFit : public engine::Component {
 public:
  float viewHalfHeight = 9.8f;
  float minViewWidth = 11.2f;

  // The orthographic size for a screen of this width-to-height ratio.
  static float SizeFor(float aspect, float viewHalfHeight, float minViewWidth);

 protected:
  void Awake() override { Fit(); }
  void Update() override { Fit(); }

 private:
  void Fit();
};

}  // namespace Vantile::Scene
