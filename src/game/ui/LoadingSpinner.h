#pragma once
// The spinner over the main screen while a save is looked for or read.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/EngineForward.h"
#include "game/WorldState.h"

namespace Vantile::Util {

class LoadingSpinner : public engine::Component {
 public:
  static LoadingSpinner* Instance() { return instance().Get(); }

  void ShowSpinner();
  void HideSpinner();
  engine::Routine RotateSpinner();

  engine::Ref<engine::GameObject> loading;  // set in the scene
  engine::Ref<engine::RectTransform> spinner;
  float spinSpeed = 0;  // degrees per second

 protected:
  void Awake() override;

 private:
  static engine::Ref<LoadingSpinner>& instance() { return Vantile::RegisteredInstance<LoadingSpinner>(); }
};

}  // namespace Vantile::Util
