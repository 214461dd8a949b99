#include "game/pieces/TextTimer.h"

void TextTimer::StartTimer() {
  // not built yet
}

void TextTimer::StopTimer() {
  // not built yet
}

engine::Routine TextTimer::TimerFlow() {
  // not built yet
  co_return;
}
