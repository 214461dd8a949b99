#pragma once
// A small looping tap: an image fades in, travels from one place to another, presses down and
// back as a finger would, and fades out, every 2.7 s while its object is active. Used to point at
// a control (the rotation switch when a piece must be turned).
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sequence.h"
#include "game/EngineForward.h"

namespace Vantile {

class PointerClickAnimation : public engine::Component {
 public:
  static constexpr float LoopSeconds = 2.7f;

  void StopAnimation();
  bool Playing() const { return animationSequence.IsActive(); }

  // Set in the scene. The two places are elements beside the image (the same parent and anchors),
  // so their anchored positions are the image's start and end.
  engine::Ref<engine::Image> image;
  engine::Ref<engine::RectTransform> animationStart;
  engine::Ref<engine::RectTransform> animationTarget;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StartAnimation();

  engine::Sequence animationSequence;
  engine::Vec3 startScale{1, 1, 1};
};

}  // namespace Vantile
