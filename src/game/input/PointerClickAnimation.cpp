/*
 * Plays a looping fingertip demo on an image: each enable builds one endless sequence and each
 * disable kills it, so nothing runs while the object is inactive. A run first puts the image back
 * at its start place and resting scale, then lets timed tweens overlap on a shared timeline.
 */
#include "game/input/PointerClickAnimation.h"

#include "engine/Easing.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "engine/World.h"

namespace Vantile {

void PointerClickAnimation::Awake() { startScale = transform().localScale; }

void PointerClickAnimation::OnEnable() { StartAnimation(); }

void PointerClickAnimation::OnDisable() { StopAnimation(); }

void PointerClickAnimation::StopAnimation() { animationSequence.Kill(); }

// Without the image, either place or the image's rectangle nothing is started, and Playing()
// reports the killed sequence.
void PointerClickAnimation::StartAnimation() {
  animationSequence.Kill(true);
  engine::Image* picture = image.Get();
  engine::RectTransform* from = animationStart.Get();
  engine::RectTransform* to = animationTarget.Get();
  if (picture == nullptr || from == nullptr || to == nullptr) return;
  auto* rect = picture->gameObject().GetComponent<engine::RectTransform>();
  if (rect == nullptr) return;
  engine::Transform& pictureTransform = picture->transform();
  pictureTransform.localScale = startScale;
  rect->anchoredPosition = from->anchoredPosition;
  // The tween closures hold a handle rather than the raw pointer, so a rectangle destroyed mid-run
  // is skipped instead of written to.
  engine::Ref<engine::RectTransform> moved(rect);
  auto travel = engine::Tweens::To(
      &picture->gameObject(), [moved] { return moved ? moved->anchoredPosition : engine::Vec2{}; },
      [moved](engine::Vec2 p) {
        if (engine::RectTransform* r = moved.Get()) r->anchoredPosition = p;
      },
      to->anchoredPosition, 1.0f);
  animationSequence = engine::Sequence::Create(&world());
  // The last tween ends at 1.9 + 0.3 = 2.2 s, so the appended pause is 2.7 - 2.2 = 0.5 s.
  animationSequence.Insert(0, engine::Tweens::DOFade(*picture, 1, 0.3f))
      .Insert(0.5f, travel.SetEase(engine::Ease::InOutQuart))
      .Insert(1.5f, engine::Tweens::DOScale(pictureTransform, startScale * 0.7f, 0.1f))
      .Insert(1.8f, engine::Tweens::DOScale(pictureTransform, startScale, 0.1f))
      .Insert(1.9f, engine::Tweens::DOFade(*picture, 0, 0.3f))
      .AppendInterval(LoopSeconds - 2.2f)
      .SetLoops(-1);
}

}  // namespace Vantile
