#include "game/pieces/KeepScoreTimer.h"

#include <string>

#include "engine/Text.h"

// The countdown is not cut short: a stopped timer notices it at its next step, within a second,
// and then ends without firing.
void KeepScoreTimer::Stop() { isStoped = true; }

engine::Routine KeepScoreTimer::TimerFlow() {
  int t = totalTime;
  while (t >= 0 && !isStoped) {
    if (engine::Text* label = timeText.Get()) label->text = std::to_string(t);
    --t;
    co_await engine::WaitSeconds(1.0f);
  }
  if (!isStoped) OnComplete.Invoke();
}

void KeepScoreTimer::OnEnable() {
  isStoped = false;
  StopRoutine(_timerFlow);
  _timerFlow = StartRoutine(TimerFlow());
}
