/*
 * Drives the cover's alpha with two routines, FadeOut up to 1 and FadeIn back down to 0, the first
 * starting the second. One handle tracks the running routine, and it is stopped before a new fade
 * starts so that two never write the alpha together.
 */
#include "game/ui/FadeOutIn.h"

#include <algorithm>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/services/AudioManager.h"

namespace Vantile {

void FadeOutIn::Awake() {
  if (instance().Get() != nullptr && instance().Get() != this) {
    world().Destroy(&gameObject());
    return;
  }
  instance() = engine::Ref<FadeOutIn>(this);
  world().DontDestroyOnLoad(&gameObject());
}

void FadeOutIn::OnEnable() {
  // A duplicate rejected in Awake must not start a fade of its own.
  if (instance().Get() != this) return;
  // The fade takes as long as the sound's fades, so picture and sound go together.
  if (!_tookDuration) {
    if (AudioManager* audio = AudioManager::Instance()) fadeDuration = audio->fadeDuration;
    _tookDuration = true;
  }
  if (engine::CanvasGroup* cover = group.Get()) cover->alpha = 1;
  StopRoutine(_routine);
  _routine = StartRoutine(FadeIn());
}

float FadeOutIn::Alpha() const {
  const engine::CanvasGroup* cover = group.Get();
  return cover != nullptr ? cover->alpha : 0.0f;
}

void FadeOutIn::StartFadeOutIn() {
  if (AudioManager* audio = AudioManager::Instance()) audio->StartFadeMaster(-80);
  StopRoutine(_routine);
  _routine = StartRoutine(FadeOut());
}

engine::Routine FadeOutIn::FadeIn() {
  _fading = true;
  float timer = 0;
  while (engine::CanvasGroup* cover = group.Get()) {
    if (cover->alpha == 0) break;
    timer += world().time().deltaTime;
    // With a duration of 0.5, a timer of 0.125 gives 0.75. The clamp makes alpha land exactly on
    // 0, which the loop's exit test needs; a duration of 0 gets there at once.
    cover->alpha = 1 - std::min(fadeDuration > 0 ? timer / fadeDuration : 1.0f, 1.0f);
    co_await engine::NextFrame();
  }
  _fading = false;
}

engine::Routine FadeOutIn::FadeOut() {
  _fading = true;
  float timer = 0;
  while (engine::CanvasGroup* cover = group.Get()) {
    if (cover->alpha == 1) {
      _routine = StartRoutine(FadeIn());
      // Leaves _fading set, so the cover counts as busy until FadeIn finishes.
      co_return;
    }
    timer += world().time().deltaTime;
    cover->alpha = std::min(fadeDuration > 0 ? timer / fadeDuration : 1.0f, 1.0f);
    co_await engine::NextFrame();
  }
  _fading = false;
}

}  // namespace Vantile
