/*
 * Runs a linear tween that drains the fill image beside a routine that rewrites the number once a
 * second. StopTimer ends the tween at once, while the routine notices the flag only after its
 * current wait.
 */
#include "game/pieces/TextTimer.h"

#include <string>

#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Tweens.h"

void TextTimer::StartTimer() {
  // A restart replaces the countdown that may still be running, and forgets an earlier stop.
  StopRoutine(_timerFlow);
  _fillTween.Kill();
  _stopped = false;
  if (engine::Image* fill = _fillImage.Get()) {
    fill->fillAmount = 1;
    _fillTween = engine::Tweens::To(
                     fill, [fill] { return fill->fillAmount; }, [fill](float v) { fill->fillAmount = v; }, 0.0f,
                     static_cast<float>(_duration))
                     .SetEase(engine::Ease::Linear);
  }
  _timerFlow = StartRoutine(TimerFlow());
}

void TextTimer::StopTimer() {
  _stopped = true;
  _fillTween.Kill();
}

engine::Routine TextTimer::TimerFlow() {
  int t = _duration;
  // Zero is shown for a second as well: a duration of 3 writes 3, 2, 1 and 0.
  while (t >= 0 && !_stopped) {
    if (engine::Text* label = _text.Get()) label->text = std::to_string(t);
    --t;
    co_await engine::WaitSeconds(1.0f);
  }
  if (_stopped) co_return;
  if (engine::Image* fill = _fillImage.Get()) fill->fillAmount = 1;
  if (OnComplete) OnComplete();
}
