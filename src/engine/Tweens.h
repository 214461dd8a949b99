#pragma once
// The functions that make tweens: value tweens on any getter/setter pair, shortcuts for transforms
// (move, scale, rotate, punch, shake) and for anything with a colour or an alpha, and the "all
// tweens on this target" calls. Every function returns the new tween's handle for chaining.
//
//   Tweens::To(renderer, [r] { return r->color; }, [r](Color c) { r->color = c; }, fadeColor, 2.5f);
//   Tweens::DOPunchScale(transform, {0.4f, 0.4f, 0.4f}, 1.1f, 5, 1);
//   Tweens::DOFade(*canvasGroup, 0, 0.2f).OnComplete([this] { OnHidden(); });
//
// Transform shortcuts target the transform's game object, so the tween dies with it and
// Tweens::Kill(&gameObject) stops it. A tween made with no target runs in the current world and is
// bounded by nothing: its getter and setter must stay valid while it runs.
//
// Punches (DOPunch*) swing the value around its start: out to start + punch, then back past the
// start by `elasticity` (0..1) of the swing, `vibrato` times out and back with the swings shrinking
// evenly, ending exactly on the start value. The first peak is reached after 1 / (2 * vibrato + 1)
// of the duration (vibrato below 1: a single swing out, peaking half way, and back). Punches and
// shakes use Linear easing unless given another.
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"
#include "engine/TweenCore.h"

namespace engine {

class GameObject;
class Transform;

// How a rotation tween reaches its end angle.
enum class RotateMode {
  Fast,       // the shortest way round (at most half a turn); exactly half a turn keeps the asked direction
  Beyond360,  // straight from the start angle to the given angle, however many turns that is
};

namespace Tweens {

namespace detail {

template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Color>;

inline float Plus(float a, float b) { return a + b; }
inline Vec2 Plus(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 Plus(Vec3 a, Vec3 b) { return a + b; }
inline Color Plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline float Minus(float a, float b) { return a - b; }
inline Vec2 Minus(Vec2 a, Vec2 b) { return a - b; }
inline Vec3 Minus(Vec3 a, Vec3 b) { return a - b; }
inline Color Minus(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline float Times(float a, float s) { return a * s; }
inline Vec2 Times(Vec2 a, float s) { return a * s; }
inline Vec3 Times(Vec3 a, float s) { return a * s; }
inline Color Times(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

// The value `eased` of the way from `from` to `to`, `cycles` whole steps further on; the ends are exact.
template <Tweenable T>
T Interpolate(const T& from, const T& to, float eased, int cycles) {
  if (cycles == 0) {
    if (eased == 1) return to;
    if (eased == 0) return from;
    return Plus(from, Times(Minus(to, from), eased));
  }
  T step = Minus(to, from);
  return Plus(Plus(from, Times(step, static_cast<float>(cycles))), Times(step, eased));
}

// Registers a value tween with the manager of the target's world; none when there is no world.
Tween Make(Object* target, float duration, TweenCore::Driver driver);

template <class T>
Object* TargetOf(T& object) {
  if constexpr (std::is_base_of_v<Object, T>)
    return &object;
  else
    return nullptr;
}

template <class T>
concept HasColorField = requires(T& t) { requires std::same_as<std::remove_cvref_t<decltype(t.color)>, Color>; };
template <class T>
concept HasColorAccessors = requires(T& t, Color c) {
  { t.color() } -> std::convertible_to<Color>;
  t.SetColor(c);
};
template <class T>
concept HasAlphaField = requires(T& t) { requires std::same_as<std::remove_cvref_t<decltype(t.alpha)>, float>; };
template <class T>
concept HasAlphaAccessors = requires(T& t, float a) {
  { t.alpha() } -> std::convertible_to<float>;
  t.SetAlpha(a);
};
template <class T>
concept Colored = HasColorField<T> || HasColorAccessors<T>;
template <class T>
concept Fadable = Colored<T> || HasAlphaField<T> || HasAlphaAccessors<T>;

}  // namespace detail

// A tween of any float, Vec2, Vec3 or Color value from what `getter` returns when the tween starts
// to `endValue`, written through `setter`. `target` is the object owning the value (or nullptr).
template <class Getter, class Setter>
  requires detail::Tweenable<std::decay_t<std::invoke_result_t<Getter&>>>
Tween To(Object* target, Getter getter, Setter setter, std::decay_t<std::invoke_result_t<Getter&>> endValue,
         float duration) {
  using T = std::decay_t<std::invoke_result_t<Getter&>>;
  TweenCore::Driver driver = [getter = std::move(getter), setter = std::move(setter), input = endValue,
                              from = T{}, to = endValue](TweenCore::Step step, float eased, int cycles) mutable {
    switch (step) {
      case TweenCore::Step::Capture:
        from = getter();
        to = input;
        break;
      case TweenCore::Step::CaptureRelative:
        from = getter();
        to = detail::Plus(from, input);
        break;
      case TweenCore::Step::Apply: setter(detail::Interpolate(from, to, eased, cycles)); break;
    }
  };
  return detail::Make(target, duration, std::move(driver));
}

// Transform shortcuts. Positions are world positions unless named Local; angles are degrees.
Tween DOMove(Transform& transform, Vec3 endValue, float duration);
Tween DOMoveX(Transform& transform, float endValue, float duration);
Tween DOMoveY(Transform& transform, float endValue, float duration);
Tween DOLocalMove(Transform& transform, Vec3 endValue, float duration);
Tween DOLocalMoveX(Transform& transform, float endValue, float duration);
Tween DOLocalMoveY(Transform& transform, float endValue, float duration);
Tween DOScale(Transform& transform, Vec3 endValue, float duration);  // local scale
Tween DOScale(Transform& transform, float endValue, float duration);
Tween DOLocalRotateZ(Transform& transform, float endDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween DORotateZ(Transform& transform, float endDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween DOPunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
// Punches the local Euler angles (degrees; the game turns about z).
Tween DOPunchRotation(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
// Shakes the local position in the xy plane: `vibrato` jolts in changing directions (each turned
// about half a turn from the last, give or take `randomness` degrees) shrinking from `strength`
// to nothing, ending exactly on the start position. Repeatable: the directions come from a fixed
// series, not from the game's random source.
Tween DOShakePosition(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                      float randomness = 90);

// The punch offset at share `t` of the punch, as a multiple of the punch vector.
float PunchCurve(float t, int vibrato, float elasticity);

// Colour of anything with a `Color color` field or `color()` / `SetColor(Color)`.
template <detail::Colored T>
Tween DOColor(T& object, Color endValue, float duration) {
  T* o = &object;
  if constexpr (detail::HasColorField<T>)
    return To(detail::TargetOf(object), [o] { return o->color; }, [o](Color c) { o->color = c; }, endValue, duration);
  else
    return To(detail::TargetOf(object), [o] { return Color(o->color()); }, [o](Color c) { o->SetColor(c); }, endValue,
              duration);
}
template <detail::Colored T>
Tween DOColor(T* object, Color endValue, float duration) {
  return object != nullptr ? DOColor(*object, endValue, duration) : Tween();
}

// Alpha of anything with a `float alpha` field or `alpha()` / `SetAlpha(float)` (a canvas group),
// or else the alpha of its colour (a sprite, image or text); the colour's other channels are left
// as they are at each step.
template <detail::Fadable T>
Tween DOFade(T& object, float endAlpha, float duration) {
  T* o = &object;
  Object* target = detail::TargetOf(object);
  if constexpr (detail::HasAlphaField<T>) {
    return To(target, [o] { return o->alpha; }, [o](float a) { o->alpha = a; }, endAlpha, duration);
  } else if constexpr (detail::HasAlphaAccessors<T>) {
    return To(target, [o] { return static_cast<float>(o->alpha()); }, [o](float a) { o->SetAlpha(a); }, endAlpha,
              duration);
  } else if constexpr (detail::HasColorField<T>) {
    return To(target, [o] { return o->color.a; }, [o](float a) { o->color.a = a; }, endAlpha, duration);
  } else {
    return To(
        target, [o] { return Color(o->color()).a; },
        [o](float a) {
          Color c = o->color();
          c.a = a;
          o->SetColor(c);
        },
        endAlpha, duration);
  }
}
template <detail::Fadable T>
Tween DOFade(T* object, float endAlpha, float duration) {
  return object != nullptr ? DOFade(*object, endAlpha, duration) : Tween();
}

// "All tweens on this target" in the target's world (see TweenManager for what matches).
int Kill(Object* target, bool complete = false);
int Complete(Object* target);
bool IsTweening(Object* target);
// Whether a tween that ends by itself plays on the tree of `root` (see TweenManager).
bool AnyEndingByItselfUnder(const GameObject& root);

}  // namespace Tweens
}  // namespace engine
