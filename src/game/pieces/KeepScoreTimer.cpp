#include "game/pieces/KeepScoreTimer.h"

void KeepScoreTimer::Stop() {
  // not built yet
}

engine::Routine KeepScoreTimer::TimerFlow() {
  // not built yet
  co_return;
}

void KeepScoreTimer::OnEnable() {
  // not built yet
}
