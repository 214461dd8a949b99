#pragma once
// The sparkles at the progress bar's moving edge: while the object is active, its child pictures
// twinkle, each out of step with the others (each turns by its own RotateTransform).
#include "engine/Component.h"

namespace Vantile {

class SparkleEffect : public engine::Component {
 public:
  float twinkleRate = 14;  // radians per second of each child's pulse

 protected:
  void OnEnable() override { _time = 0; }
  void Update() override;

 private:
  float _time = 0;
};

}  // namespace Vantile
