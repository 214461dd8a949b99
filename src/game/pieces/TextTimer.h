#pragma once
// The countdown of the revive offer: shows the seconds left, drains an optional fill image, and
// calls OnComplete when it runs out unless it was stopped.
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "game/EngineForward.h"

class TextTimer : public engine::Component {
 public:
  void StartTimer();
  void StopTimer();
  engine::Routine TimerFlow();

  std::function<void()> OnComplete;

  // Set in the scene (public so fixtures can wire them too).
  engine::Ref<engine::Text> _text;
  int _duration = 0;                      // seconds
  engine::Ref<engine::Image> _fillImage;  // optional

 private:
  bool _stopped = false;
  engine::RoutineHandle _timerFlow;
  engine::Tween _fillTween;
};
