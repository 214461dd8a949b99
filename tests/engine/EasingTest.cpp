/*
 * Compares the engine's easing curves with a second set of formulas written in double precision.
 * Curves() pairs each listed Ease value with its formula, and one test walks that table, sampling
 * between the ends and requiring exact values at them. The other tests cover input outside 0 to 1,
 * the default curve and curves that leave the unit range on purpose.
 */
#include "engine/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace engine;

namespace {

// The customary curve definitions, written out independently of the engine's code.
constexpr double kPiD = 3.14159265358979323846;
// Sets how far the Back curves swing past their range, roughly 10 percent.
constexpr double kC1 = 1.70158;
// The in-out form squeezes each swing into half the time and uses this larger constant.
constexpr double kC2 = kC1 * 1.525;

struct Curve {
  Ease ease;
  std::function<double(double)> formula;
};

// A curve missing from this table is not compared with any formula, so a new Ease value needs an
// entry here.
std::vector<Curve> Curves() {
  return {
      {Ease::Linear, [](double t) { return t; }},
      {Ease::InSine, [](double t) { return 1 - std::cos(t * kPiD / 2); }},
      {Ease::OutSine, [](double t) { return std::sin(t * kPiD / 2); }},
      {Ease::InOutSine, [](double t) { return -(std::cos(kPiD * t) - 1) / 2; }},
      {Ease::InQuad, [](double t) { return t * t; }},
      {Ease::OutQuad, [](double t) { return t * (2 - t); }},
      {Ease::InOutQuad, [](double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }},
      {Ease::InCubic, [](double t) { return t * t * t; }},
      {Ease::OutCubic, [](double t) { return (t - 1) * (t - 1) * (t - 1) + 1; }},
      {Ease::InOutCubic, [](double t) { return t < 0.5 ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1; }},
      {Ease::InQuart, [](double t) { return t * t * t * t; }},
      {Ease::OutQuart, [](double t) { return 1 - std::pow(t - 1, 4); }},
      {Ease::InOutQuart, [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - 8 * std::pow(t - 1, 4); }},
      {Ease::InExpo, [](double t) { return std::pow(2, 10 * (t - 1)); }},
      {Ease::OutExpo, [](double t) { return 1 - std::pow(2, -10 * t); }},
      {Ease::InOutExpo,
       [](double t) { return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2; }},
      {Ease::InBack, [](double t) { return t * t * ((kC1 + 1) * t - kC1); }},
      {Ease::OutBack, [](double t) { return 1 + (t - 1) * (t - 1) * ((kC1 + 1) * (t - 1) + kC1); }},
      {Ease::InOutBack,
       [](double t) {
         // Each half works on doubled time and is then halved, so both meet at 0.5 in the middle.
         return t < 0.5 ? (4 * t * t * ((kC2 + 1) * 2 * t - kC2)) / 2
                        : ((2 * t - 2) * (2 * t - 2) * ((kC2 + 1) * (2 * t - 2) + kC2) + 2) / 2;
       }},
      // Elastic: amplitude 1, period 0.3 (0.45 for in-out), written in the amplitude/period form.
      {Ease::InElastic,
       [](double t) {
         // s is a quarter period: at t = 1 the sine is sin(-pi/2) = -1, and the leading minus
         // makes the result exactly 1.
         double p = 0.3, s = p / 4;
         return -std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - s) * 2 * kPiD / p);
       }},
      {Ease::OutElastic,
       [](double t) {
         // The same shift makes the sine -1 at t = 0, which the added 1 cancels to 0.
         double p = 0.3, s = p / 4;
         return std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPiD / p) + 1;
       }},
      {Ease::InOutElastic,
       [](double t) {
         // u runs from -1 to 1 and is 0 at the midpoint, where both branches give 0.5.
         double p = 0.45, s = p / 4, u = 2 * t - 1;
         return t < 0.5 ? -0.5 * std::pow(2, 10 * u) * std::sin((u - s) * 2 * kPiD / p)
                        : 0.5 * std::pow(2, -10 * u) * std::sin((u - s) * 2 * kPiD / p) + 1;
       }},
  };
}

}  // namespace

TEST(Easing, EveryCurveFollowsItsFormulaAndHitsBothEndsExactly) {
  for (const Curve& c : Curves()) {
    SCOPED_TRACE(std::string(EaseName(c.ease)));
    // The ends are not taken from the formulas, because some miss them: InExpo gives 2^-10, about
    // 0.001, at t = 0. An animation has to start and finish on its exact values.
    EXPECT_EQ(EaseEvaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseEvaluate(c.ease, 1.0f), 1.0f);
    // 0.5 is included because the in-out curves change branch there.
    for (double t : {0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9}) {
      SCOPED_TRACE(t);
      EXPECT_NEAR(EaseEvaluate(c.ease, static_cast<float>(t)), c.formula(t), 1e-5);
    }
  }
}

TEST(Easing, InputOutsideTheUnitRangeIsHeld) {
  // Without the hold, the OutBack formula would give about -4.3 at -0.5.
  EXPECT_EQ(EaseEvaluate(Ease::OutBack, -0.5f), 0.0f);
  EXPECT_EQ(EaseEvaluate(Ease::InElastic, 3.0f), 1.0f);
}

TEST(Easing, DefaultIsOutQuadAndOvershootingCurvesOvershoot) {
  EXPECT_EQ(Ease::Default, Ease::OutQuad);
  // The formula gives about 1.10 here, so the result must not be clamped along with the input.
  EXPECT_GT(EaseEvaluate(Ease::OutBack, 0.6f), 1.0f);
  EXPECT_LT(EaseEvaluate(Ease::InBack, 0.2f), 0.0f);
  // At 0.15 the sine is at its peak: 1 + 2^-1.5, about 1.35.
  EXPECT_GT(EaseEvaluate(Ease::OutElastic, 0.15f), 1.0f);
}
