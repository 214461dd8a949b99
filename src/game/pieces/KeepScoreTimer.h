#pragma once
// A one-second countdown text that fires OnComplete when it runs out (unused by the game flow).
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/EngineForward.h"

class KeepScoreTimer : public engine::Component {
 public:
  void Stop();
  engine::Routine TimerFlow();

  engine::Ref<engine::Text> timeText;
  int totalTime = 7;
  engine::Event<> OnComplete;
  bool isStoped = false;

 protected:
  void OnEnable() override;

 private:
  engine::RoutineHandle _timerFlow;
};
