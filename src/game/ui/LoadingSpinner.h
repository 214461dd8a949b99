#pragma once
// The spinner over the main screen while a save is looked for or read.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/EngineForward.h"
#include "game/WorldState.h"
#include "game/base/IBusy.h"

namespace Vantile::Util {

class LoadingSpinner : public engine::Component, public IBusy {
 public:
  static LoadingSpinner* Instance() { return instance().Get(); }

  void ShowSpinner();
  void HideSpinner();
  engine::Routine RotateSpinner();
  // A save is being looked for or read while the spinner shows.
  Busy BusyNow() const override {
    const engine::GameObject* overlay = loading.Get();
    return overlay != nullptr && overlay->activeInHierarchy() ? Busy::Working : Busy::Resting;
  }

  engine::Ref<engine::GameObject> loading;  // set in the scene
  engine::Ref<engine::RectTransform> spinner;
  float spinSpeed = 0;  // degrees per second

 protected:
  void Awake() override;

 private:
  static engine::Ref<LoadingSpinner>& instance() { return Vantile::RegisteredInstance<LoadingSpinner>(); }
};

}  // namespace Vantile::Util
