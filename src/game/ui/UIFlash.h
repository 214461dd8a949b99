#pragma once
// Makes a canvas group blink while its object is switched on: from transparent to opaque and back,
// `flashRate` seconds each way. Switched off, it stops at once and leaves the group transparent, so
// it always starts a blink from nothing when switched on again.
#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Vantile {

class UIFlash : public engine::Component {
 public:
  float flashRate = 0.4f;  // seconds for one half of a blink; set in the scene
  engine::Ref<engine::CanvasGroup> group;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Flash();

  engine::RoutineHandle coFlash;
};

}  // namespace Vantile
