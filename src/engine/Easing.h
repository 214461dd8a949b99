#pragma once
// Named easing curves for tweens: each maps the share of a tween's time that has passed (0..1) to
// the share of the way the value has gone. Every curve gives exactly 0 at 0 and exactly 1 at 1;
// back and elastic curves overshoot in between.
//
// `Ease::Default` is the curve a new tween starts with: out-quadratic, a quick start that settles
// gently, which suits the game's slides, fades and pops. Sequences start with Linear, because their
// parts carry their own curves.
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  Default = OutQuad,
};

// The curve's value at `t`; `t` outside 0..1 is held to that range.
float EaseEvaluate(Ease ease, float t);

// The curve's name as written in code ("OutQuad"); "Unknown" for a value outside the enum.
std::string_view EaseName(Ease ease);

}  // namespace engine
