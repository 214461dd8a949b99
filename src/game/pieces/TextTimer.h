#pragma once
// The countdown of the revive offer: shows the seconds left, drains an optional fill image, and
// calls OnComplete when it runs out unless it was stopped.
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/EngineForward.h"
#include "game/SceneAccess.h"

class TextTimer : public engine::Component {
 public:
  void StartTimer();
  void StopTimer();
  engine::Routine TimerFlow();

  std::function<void()> OnComplete;

 private:
  friend class Vantile::Scene::SceneSetup;
  engine::Ref<engine::Text> _text;        // set in the scene
  int _duration = 0;                      // seconds, set in the scene
  engine::Ref<engine::Image> _fillImage;  // optional, set in the scene
  bool _stopped = false;
};
