/*
 * A new value sets the width of the filled part, at once or through a tween, and a tweened change
 * also starts the sparkles, which follow that width frame by frame. The same call keeps the
 * once-per-level half-way flag, which a value of exactly 0 clears, and may start the delayed
 * pop-up. Widths are fractions of the bar's full width, which is measured the first time the bar
 * is enabled. The sparkles and the pop-up run as separate routines whose handles are kept so that
 * they can be stopped.
 */
#include "game/board/ProgressBar.h"

#include <algorithm>
#include <string>

#include "engine/Camera.h"
#include "engine/Easing.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "game/base/Logging.h"
#include "game/board/DigitSpawnerScript.h"
#include "game/board/NewScoreCounter.h"
#include "game/services/LocalizedTextFacade.h"
#include "game/ui/GamePlayPanelScript.h"

namespace Vantile {

void ProgressBar::SetProgress(float newProgress, bool immediate, bool halfway) {
  // An unchanged value does nothing at all: no new tween, no sparkles and no change to the
  // half-way flag.
  if (newProgress == progress) return;
  progress = newProgress;
  engine::RectTransform* fill = _progressIndicator.Get();
  // A growth still running would go on writing the width and overwrite the one set below.
  if (fill != nullptr) engine::Tweens::Kill(fill);
  const float p = std::clamp(newProgress, 0.0f, 1.0f);
  if (immediate) {
    SetFillWidth(_maxWidth * p);
  } else {
    if (fill != nullptr) {
      // The tween outlives this call, so it holds a Ref and asks it at every step whether the
      // filled part still exists.
      engine::Ref<engine::RectTransform> target(fill);
      engine::Tweens::To(
          fill, [target] { return target.Get() != nullptr ? target.Get()->sizeDelta.x : 0.0f; },
          [target](float w) {
            if (engine::RectTransform* rt = target.Get()) rt->sizeDelta.x = w;
          },
          _maxWidth * p, FillDuration)
          .SetEase(engine::Ease::OutCubic);
    }
    ShowParticles(SparkleDuration);
  }
  if (newProgress == 0) {
    _reachedHalf = false;
    // A new level began before the last one's half-way pop-up came up: it would show under the
    // new level's banner, about a level already left.
    StopRoutine(_halfwayPopup);
  } else if (newProgress >= 0.5f && !_reachedHalf) {
    // Set even when `halfway` is false, so a rise without celebration uses up the level's one
    // chance: 0.3 to 0.6 without it, then 0.8 with it, shows no pop-up.
    _reachedHalf = true;
    if (halfway) {
      OnHalfwayThroughLevel.Invoke();
      _halfwayPopup = StartRoutine(ShowReachedHalf());
    }
  }
}

void ProgressBar::ShowParticles(float duration) {
  // One sparkle run at a time: an older one ending early would switch the new one off.
  StopRoutine(_sparkles);
  _sparkles = StartRoutine(ShowParticlesCoroutine(duration));
}

void ProgressBar::OnEnable() {
  // The width is measured once. Until then _maxWidth is 0, so any value set earlier draws an empty
  // bar and is kept in `progress`.
  if (_measured) return;
  engine::RectTransform* bar = _progressBar.Get();
  if (bar == nullptr) return;
  _measured = true;
  _maxWidth = bar->rect().width;
  // A value set while the bar was never shown is drawn now that its width is known.
  SetFillWidth(_maxWidth * std::clamp(progress, 0.0f, 1.0f));
}

void ProgressBar::SetFillWidth(float width) {
  if (engine::RectTransform* fill = _progressIndicator.Get()) fill->sizeDelta.x = width;
}

engine::Routine ProgressBar::ShowReachedHalf() {
  co_await engine::WaitSeconds(HalfwayDelay);
  if (!_halfText) {
    Logging::LogError("ProgressBar has no half-way pop-up template");
    co_return;
  }
  GamePlayPanelScript* panel = GamePlayPanelScript::Instance();
  engine::Transform* parent = panel != nullptr ? &panel->transform() : transform().parent();
  engine::GameObject* made = world().Instantiate(_halfText, parent);
  if (made == nullptr) co_return;
  made->transform().localPosition = {0, 0, 0};
  auto* rect = made->GetComponent<engine::RectTransform>();
  // The conversion below needs the rectangle of the pop-up's own parent, since anchoredPosition is
  // relative to it.
  const engine::RectTransform* canvas = parent != nullptr ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  engine::GameObject* cameraObject = _camera.Get();
  const engine::Camera* camera = cameraObject != nullptr ? cameraObject->GetComponent<engine::Camera>() : nullptr;
  if (rect != nullptr && canvas != nullptr && camera != nullptr) {
    // Taking x from the camera centres the pop-up on the view, wherever the camera stands.
    const engine::Vec3 at{cameraObject->transform().position().x, HalfwayWorldY, 0};
    rect->anchoredPosition = DigitSpawnerScript::WorldToCanvasPosition(*canvas, *camera, at);
  } else {
    Logging::LogWarning("ProgressBar has no camera or panel for the half-way pop-up; it stays at the centre");
  }
  if (auto* popup = made->GetComponent<NewScoreCounter>())
    popup->AnimateWithText(Localization::LocalizedTextFacade::HalfwayThroughLevelText(), HalfwayIdle,
                           HalfwayFade);
}

engine::Routine ProgressBar::ShowParticlesCoroutine(float duration) {
  engine::GameObject* effect = _particles.Get();
  if (effect == nullptr) co_return;
  effect->SetActive(true);
  float timeLeft = duration;
  while (timeLeft > 0) {
    timeLeft -= world().time().deltaTime;
    // Repeated each frame because the tween is still widening the filled part; the 0.3 s of
    // sparkles outlast its 0.2 s.
    MoveParticlesToEdge();
    co_await engine::NextFrame();
  }
  // Fetched again, as the effect may have been destroyed during the waits.
  if (engine::GameObject* still = _particles.Get()) still->SetActive(false);
}

void ProgressBar::MoveParticlesToEdge() {
  engine::RectTransform* pivot = _particlesPivot.Get();
  engine::RectTransform* fill = _progressIndicator.Get();
  engine::GameObject* effect = _particles.Get();
  if (pivot == nullptr || fill == nullptr || effect == nullptr) return;
  // The far corner of the filled part: one at x 10 with a width of 120 puts the pivot at x 130.
  pivot->anchoredPosition = {fill->anchoredPosition.x + fill->sizeDelta.x, fill->anchoredPosition.y + fill->sizeDelta.y};
  // The sparkles are laid out like the pivot beside it, so they take its place the same way.
  if (auto* effectRect = effect->GetComponent<engine::RectTransform>()) {
    effectRect->anchorMin = pivot->anchorMin;
    effectRect->anchorMax = pivot->anchorMax;
    effectRect->anchoredPosition = pivot->anchoredPosition;
  } else {
    const engine::Vec3 at = pivot->transform().position();
    const engine::Vec3 own = effect->transform().position();
    // Only x and y follow the pivot; the effect keeps its own z, and with it its depth in the
    // scene.
    effect->transform().SetPosition({at.x, at.y, own.z});
  }
}

}  // namespace Vantile
