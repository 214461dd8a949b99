#pragma once
// The sparkles at the progress bar's moving edge: while the object is active, its child pictures
// turn and twinkle, each out of step with the others.
#include "engine/Component.h"

namespace Vantile {

class SparkleEffect : public engine::Component {
 public:
  float spinSpeed = 240;   // degrees per second
  float twinkleRate = 14;  // radians per second of each child's pulse

 protected:
  void OnEnable() override { _time = 0; }
  void Update() override;

 private:
  float _time = 0;
};

}  // namespace Vantile
