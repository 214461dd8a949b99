/*
 * Builds tweens and hands them to the TweenManager of the target's world, which runs them.
 * Position and scale tweens mostly go through channels that the core drives itself; single axes,
 * rotations, punches and shakes supply a driver function instead. A driver is called first with a
 * capture step, which stores the start value, and then with apply steps that write a value
 * computed from it. Punches and shakes precompute a list of offsets and walk along it with the
 * eased share. With no world to run in, the makers return an empty handle.
 */
#include "engine/Tweens.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/TweenManager.h"
#include "engine/World.h"

namespace engine::Tweens {
namespace {

// Between two swing extremes the value moves like a half cosine wave (still at each extreme); the
// first segment leaves the start at full speed.
float SegmentShare(int segment, float u) {
  // Both curves reach u = 1 with zero slope and the cosine also leaves with zero slope, so
  // consecutive segments join without a jump in speed.
  if (segment == 0) return std::sin(u * kPi / 2);
  return (1 - std::cos(kPi * u)) / 2;
}

// Where the waypoint path stands at share `t`: start (0) -> points... -> start, in equal segments.
template <class T>
T AlongWaypoints(const std::vector<T>& points, float t, T zero) {
  // Returning `zero` itself outside the open range 0..1 makes the last step land exactly on the
  // start value, with no rounding left over. An ease that overshoots also gives `zero` there, and
  // the negated test catches NaN.
  if (!(t > 0) || t >= 1 || points.empty()) return zero;
  int segments = static_cast<int>(points.size()) + 1;
  float x = t * static_cast<float>(segments);
  // With t just below 1 the product can round up to `segments`; the cap keeps the index inside
  // `points` and leaves u at 1, the end of the last segment.
  int k = std::min(static_cast<int>(x), segments - 1);
  float u = x - static_cast<float>(k);
  T from = k == 0 ? zero : points[static_cast<size_t>(k - 1)];
  T to = k < static_cast<int>(points.size()) ? points[static_cast<size_t>(k)] : zero;
  return detail::Plus(from, detail::Times(detail::Minus(to, from), SegmentShare(k, u)));
}

// Signed extremes of the swing, as shares of the punch. Vibrato 2 with elasticity 1 gives 1,
// -0.75, 0.5, -0.25; vibrato 0 or less gives the single peak 1.
std::vector<float> PunchPeaks(int vibrato, float elasticity) {
  int extremes = std::max(1, 2 * vibrato);
  std::vector<float> peaks(static_cast<size_t>(extremes));
  for (int i = 0; i < extremes; ++i) {
    float amplitude = 1 - static_cast<float>(i) / static_cast<float>(extremes);
    // Even entries swing out at full amplitude, odd ones swing back scaled by elasticity. The
    // clamp keeps a negative elasticity from turning the back swing outward.
    peaks[static_cast<size_t>(i)] = i % 2 == 0 ? amplitude : -amplitude * std::clamp(elasticity, 0.0f, 1.0f);
  }
  return peaks;
}

// A punch of a Vec3 value read when the tween starts; the peaks are shares of `punch`.
TweenCore::Driver PunchDriver(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch, int vibrato,
                              float elasticity) {
  auto peaks = std::make_shared<std::vector<float>>(PunchPeaks(vibrato, elasticity));
  return [get = std::move(get), set = std::move(set), punch, peaks, start = Vec3{}](
             TweenCore::Step step, float eased, int) mutable {
    // Both capture steps do the same: the punch is already an offset from the start, so a relative
    // tween changes nothing.
    if (step != TweenCore::Step::Apply) {
      start = get();
      return;
    }
    set(start + punch * AlongWaypoints<float>(*peaks, eased, 0.0f));
  };
}

// Shake directions come from a side stream of the seed: a seeded run repeats them, and shaking
// never shifts the pieces that a seed deals.
float ShakeUniform(float lo, float hi) {
  // The remainder runs from 0 to 99999, so dividing by 99999 includes both ends: for -90..90, 0
  // gives -90 and 99999 gives 90.
  return lo + (hi - lo) * static_cast<float>(Random::Next(Random::Side::Shake) % 100000u) / 99999.0f;
}

// Wraps the turn to at most half a turn either way; exactly half a turn keeps its direction.
float FastEnd(float from, float to) {
  // fmod keeps the sign of the difference, so the turn lies within -360..360 and one correction is
  // enough. From 350 to 10 the difference is -340, which becomes +20, and the end is 370: the
  // result may lie outside 0..360.
  double turn = std::fmod(static_cast<double>(to) - from, 360.0);
  if (turn > 180) turn -= 360;
  if (turn < -180) turn += 360;
  double asked = static_cast<double>(to) - from;
  // When nothing was wrapped, `to` is returned as given, so the tween ends on the exact angle
  // asked for and not on a rounded sum.
  return turn == asked ? to : static_cast<float>(from + turn);
}

// The mode matters only for an absolute end angle. From 350 to 10, Fast turns forward by 20
// degrees, while Beyond360 turns back by 340.
Tween RotateZ(Transform& transform, std::function<float()> get, std::function<void(float)> set, float endDegrees,
              float duration, RotateMode mode) {
  TweenCore::Driver driver = [get = std::move(get), set = std::move(set), endDegrees, mode, from = 0.0f,
                              to = 0.0f](TweenCore::Step step, float eased, int cycles) mutable {
    switch (step) {
      case TweenCore::Step::Capture:
        from = get();
        // Resolved at capture, not when the tween is made, because the shortest way depends on the
        // angle the object has when the tween starts.
        to = mode == RotateMode::Fast ? FastEnd(from, endDegrees) : endDegrees;
        break;
      case TweenCore::Step::CaptureRelative:
        from = get();
        to = from + endDegrees;  // relative: turn by this much, whichever way it says
        break;
      case TweenCore::Step::Apply: set(detail::Interpolate(from, to, eased, cycles)); break;
    }
  };
  return detail::Make(&transform.gameObject(), duration, std::move(driver));
}

// A transform tween the core drives itself, without a driver function.
Tween MakeChannel(Transform& transform, TweenCore::Channel channel, Vec3 endValue, float duration) {
  TweenManager* manager = TweenManager::For(&transform.gameObject());
  if (manager == nullptr) return {};
  auto core = std::make_shared<TweenCore>(transform, channel, endValue, duration);
  manager->Add(core);
  return Tween(core);
}

}  // namespace

namespace detail {

// The tween is registered before its handle is returned, but first runs at the next tween update,
// so settings chained onto the call are in place by then.
Tween Make(Object* target, float duration, TweenCore::Driver driver) {
  TweenManager* manager = TweenManager::For(target);
  if (manager == nullptr) return {};
  auto core = std::make_shared<TweenCore>(TweenCore::Kind::Value, target, duration, std::move(driver));
  manager->Add(core);
  return Tween(core);
}

}  // namespace detail

// Builds the peaks anew on each call. With vibrato 1 and elasticity 0.5 they are 1 and -0.25; t =
// 0.5 falls half way through the second of three segments and gives 0.375.
float PunchCurve(float t, int vibrato, float elasticity) {
  return AlongWaypoints<float>(PunchPeaks(vibrato, elasticity), t, 0.0f);
}

Tween DOMove(Transform& transform, Vec3 endValue, float duration) {
  return MakeChannel(transform, TweenCore::Channel::Position, endValue, duration);
}

Tween DOMoveX(Transform& transform, float endValue, float duration) {
  Transform* t = &transform;
  return To(
      &t->gameObject(), [t] { return t->position().x; },
      [t](float x) {
        // The position is read afresh at each step and only x replaced, so y and z may be moved by
        // something else meanwhile, such as a DOMoveY.
        Vec3 p = t->position();
        p.x = x;
        t->SetPosition(p);
      },
      endValue, duration);
}

Tween DOMoveY(Transform& transform, float endValue, float duration) {
  Transform* t = &transform;
  return To(
      &t->gameObject(), [t] { return t->position().y; },
      [t](float y) {
        Vec3 p = t->position();
        p.y = y;
        t->SetPosition(p);
      },
      endValue, duration);
}

Tween DOLocalMove(Transform& transform, Vec3 endValue, float duration) {
  return MakeChannel(transform, TweenCore::Channel::LocalPosition, endValue, duration);
}

Tween DOLocalMoveX(Transform& transform, float endValue, float duration) {
  Transform* t = &transform;
  return To(&t->gameObject(), [t] { return t->localPosition.x; }, [t](float x) { t->localPosition.x = x; }, endValue,
            duration);
}

Tween DOLocalMoveY(Transform& transform, float endValue, float duration) {
  Transform* t = &transform;
  return To(&t->gameObject(), [t] { return t->localPosition.y; }, [t](float y) { t->localPosition.y = y; }, endValue,
            duration);
}

Tween DOScale(Transform& transform, Vec3 endValue, float duration) {
  return MakeChannel(transform, TweenCore::Channel::LocalScale, endValue, duration);
}

Tween DOScale(Transform& transform, float endValue, float duration) {
  return DOScale(transform, Vec3{endValue, endValue, endValue}, duration);
}

// Works on the stored angle, which may lie beyond a full turn: with Fast, going from 730 to 0 ends
// at 720.
Tween DOLocalRotateZ(Transform& transform, float endDegrees, float duration, RotateMode mode) {
  Transform* t = &transform;
  return RotateZ(
      transform, [t] { return t->localEulerAngles.z; }, [t](float z) { t->localEulerAngles.z = z; }, endDegrees,
      duration, mode);
}

Tween DORotateZ(Transform& transform, float endDegrees, float duration, RotateMode mode) {
  Transform* t = &transform;
  return RotateZ(
      transform, [t] { return t->rotationZ(); }, [t](float z) { t->SetRotationZ(z); }, endDegrees, duration, mode);
}

Tween DOPunchScale(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
  Transform* t = &transform;
  auto driver = PunchDriver([t] { return t->localScale; }, [t](Vec3 v) { t->localScale = v; }, punch, vibrato,
                            elasticity);
  // The eased value is the place along the swings, so Linear spaces them evenly in time.
  return detail::Make(&t->gameObject(), duration, std::move(driver)).SetEase(Ease::Linear);
}

// Each step writes the whole local position, even along axes where the punch is zero, so another
// tween of that position would be overwritten or would overwrite it.
Tween DOPunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
  Transform* t = &transform;
  auto driver = PunchDriver([t] { return t->localPosition; }, [t](Vec3 v) { t->localPosition = v; }, punch, vibrato,
                            elasticity);
  return detail::Make(&t->gameObject(), duration, std::move(driver)).SetEase(Ease::Linear);
}

Tween DOPunchRotation(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
  Transform* t = &transform;
  auto driver = PunchDriver([t] { return t->localEulerAngles; }, [t](Vec3 v) { t->localEulerAngles = v; }, punch,
                            vibrato, elasticity);
  return detail::Make(&t->gameObject(), duration, std::move(driver)).SetEase(Ease::Linear);
}

// The jolts are drawn when the tween is made, one random number per jolt, so the order of calls
// decides which directions each shake gets. Only the start position waits for the capture step.
Tween DOShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness) {
  Transform* t = &transform;
  int jolts = std::max(1, vibrato);
  auto points = std::make_shared<std::vector<Vec3>>();
  float angle = ShakeUniform(0, 360);
  for (int i = 0; i < jolts; ++i) {
    // With randomness 0 the jolts alternate between two opposite directions, such as 30 and 210
    // degrees.
    if (i > 0) angle += 180 + ShakeUniform(-randomness, randomness);
    // Four jolts of strength 1 reach 1, 0.75, 0.5 and 0.25; the way back to nothing is the path's
    // closing segment.
    float amplitude = strength * (1 - static_cast<float>(i) / static_cast<float>(jolts));
    points->push_back(Vec3{std::cos(angle * kDeg2Rad), std::sin(angle * kDeg2Rad), 0} * amplitude);
  }
  TweenCore::Driver driver = [t, points, start = Vec3{}](TweenCore::Step step, float eased, int) mutable {
    if (step != TweenCore::Step::Apply) {
      start = t->localPosition;
      return;
    }
    t->localPosition = start + AlongWaypoints<Vec3>(*points, eased, Vec3{});
  };
  return detail::Make(&t->gameObject(), duration, std::move(driver)).SetEase(Ease::Linear);
}

int Kill(Object* target, bool complete) {
  // Without this return, a null target would look up the current world's manager, since
  // TweenManager::For falls back to it, and log when there is no world.
  if (target == nullptr) return 0;
  TweenManager* manager = TweenManager::For(target);
  return manager != nullptr ? manager->Kill(target, complete) : 0;
}

int Complete(Object* target) {
  if (target == nullptr) return 0;
  TweenManager* manager = TweenManager::For(target);
  return manager != nullptr ? manager->Complete(target) : 0;
}

bool IsTweening(Object* target) {
  if (target == nullptr) return false;
  TweenManager* manager = TweenManager::For(target);
  return manager != nullptr && manager->IsTweening(target);
}

bool AnyEndingByItselfUnder(const GameObject& root) {
  // Asks the object's own world directly, so no null check is needed; the World constructor has
  // already made the manager.
  return root.world().GetSystem<TweenManager>().AnyEndingByItselfUnder(root);
}

}  // namespace engine::Tweens
