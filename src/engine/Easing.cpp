/*
 * Computes tween curves as pure functions of time, and names them. The evaluator settles both ends
 * first and then picks one closed formula; the in-out curves use one formula for each half, and
 * the two meet at 0.5.
 */
#include "engine/Easing.h"

#include <cmath>

#include "engine/Math.h"

namespace engine {
namespace {

// Overshoot of the back curves (about 10 % past the end) and the elastic curves' period (0.3 of
// the tween, 0.45 for in-out) at amplitude 1: the customary constants.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticStep = 2 * kPi / 3;
constexpr float kElasticInOutStep = 2 * kPi / 4.5f;

float Pow(float base, float exponent) { return std::pow(base, exponent); }
float Sq(float x) { return x * x; }
float Cube(float x) { return x * x * x; }
float Fourth(float x) { return Sq(Sq(x)); }

}  // namespace

// NaN fails the first comparison too, so it gives 0 and does not spread into the tweened value.
float EaseEvaluate(Ease ease, float t) {
  // The ends are exact for every curve, so a finished tween lands on its end value.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  // Ease::Default has the same value as OutQuad, so it lands in that case and a label of its own
  // would be a duplicate.
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    // The second half mirrors the first: t = 0.25 gives 0.125, and t = 0.75 gives 1 - 0.25 / 2 =
    // 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - Sq(-2 * t + 2) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - Cube(1 - t);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - Cube(-2 * t + 2) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - Fourth(1 - t);
    case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - Fourth(-2 * t + 2) / 2;
    // The formula alone would start at 2^-10, about 0.001, and not at 0; the end checks above
    // close that gap, and the matching one at the end of OutExpo.
    case Ease::InExpo: return Pow(2, 10 * t - 10);
    case Ease::OutExpo: return 1 - Pow(2, -10 * t);
    case Ease::InOutExpo: return t < 0.5f ? Pow(2, 20 * t - 10) / 2 : (2 - Pow(2, -20 * t + 10)) / 2;
    // This dips below zero early on, to about -0.088 at t = 0.5, so callers must accept values
    // outside 0..1.
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: return 1 + (kBack + 1) * Cube(t - 1) + kBack * Sq(t - 1);
    case Ease::InOutBack:
      return t < 0.5f ? (Sq(2 * t) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                      : (Sq(2 * t - 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    case Ease::InElastic: return -Pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75f) * kElasticStep);
    // The 0.75 shift is a quarter wave: at t = 0 the sine is -1, so the curve starts at -1 + 1 =
    // 0.
    case Ease::OutElastic: return Pow(2, -10 * t) * std::sin((t * 10 - 0.75f) * kElasticStep) + 1;
    case Ease::InOutElastic:
      return t < 0.5f ? -(Pow(2, 20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOutStep)) / 2
                      : (Pow(2, -20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOutStep)) / 2 + 1;
  }
  // Reached by a value outside the enum, which then behaves as Linear.
  return t;
}

std::string_view EaseName(Ease ease) {
  switch (ease) {
    case Ease::Linear: return "Linear";
    case Ease::InSine: return "InSine";
    case Ease::OutSine: return "OutSine";
    case Ease::InOutSine: return "InOutSine";
    case Ease::InQuad: return "InQuad";
    case Ease::OutQuad: return "OutQuad";
    case Ease::InOutQuad: return "InOutQuad";
    case Ease::InCubic: return "InCubic";
    case Ease::OutCubic: return "OutCubic";
    case Ease::InOutCubic: return "InOutCubic";
    case Ease::InQuart: return "InQuart";
    case Ease::OutQuart: return "OutQuart";
    case Ease::InOutQuart: return "InOutQuart";
    case Ease::InExpo: return "InExpo";
    case Ease::OutExpo: return "OutExpo";
    case Ease::InOutExpo: return "InOutExpo";
    case Ease::InBack: return "InBack";
    case Ease::OutBack: return "OutBack";
    case Ease::InOutBack: return "InOutBack";
    case Ease::InElastic: return "InElastic";
    case Ease::OutElastic: return "OutElastic";
    case Ease::InOutElastic: return "InOutElastic";
  }
  return "Unknown";
}

}  // namespace engine
