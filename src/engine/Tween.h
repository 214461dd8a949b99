#pragma once
// A handle to a running tween: a cheap value that names the tween and reads as inactive once it
// has ended. A default-made Tween is none, and every call on a none or ended tween does nothing.
//
//   Tweens::DOMove(transform, {0, 2, 0}, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });
//
// Tweens run from the next tween update of the frame loop after they were made (so one made in an
// Update advances in that same frame, one made in a tween callback from the next frame). They read
// their start value when their delay is over. A finished tween calls OnComplete and then OnKill.
// Callbacks run in this order: OnStart (once, when the delay is over), OnUpdate (after each step
// that moved the value), OnStepComplete (each time a cycle ends), OnComplete (once, at the end),
// OnKill (when the tween ends in any way other than its target being destroyed).
//
// Settings and callbacks may be set until the tween is placed in a sequence; after that only the
// sequence is controlled (Kill, Complete, Pause, Play and Restart on a part do nothing).
#include <functional>
#include <memory>

#include "engine/Easing.h"
#include "engine/TweenCore.h"

namespace engine {

class Object;

class Tween {
 public:
  Tween() = default;
  explicit Tween(const std::shared_ptr<TweenCore>& core) : core_(core) {}

  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // `loops` cycles in all; -1 loops forever (until killed or completed).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // true: runs on unscaled (real) frame time, so it goes on at time scale 0.
  Tween& SetUpdate(bool ignoreTimeScale);
  // The end value is an offset from the start value read when the tween starts.
  Tween& SetRelative(bool relative = true);
  // The object that bounds the tween's life and finds it for TweenManager::Kill (sequences have none
  // unless given one).
  Tween& SetTarget(Object* target);
  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnStepComplete(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);

  // complete = false leaves the value where it is and calls OnKill only; true is Complete().
  void Kill(bool complete = false);
  // Jumps to the end: the end value is set, callbacks and sequence parts in between run, then
  // OnComplete and OnKill. A tween looping forever ends at the end of its current cycle.
  void Complete();
  void Pause();
  void Play();
  // Back to the start values (as first read) and the start of the delay, and playing.
  void Restart();

  bool IsActive() const;
  bool IsPlaying() const;
  // Seconds of one cycle, or of all cycles (infinity when looping forever); the delay is not counted.
  float Duration(bool includeLoops = true) const;
  // Seconds played since the delay ended, in all or within the current cycle.
  float Elapsed(bool includeLoops = true) const;
  int CompletedLoops() const;
  explicit operator bool() const { return IsActive(); }
  // Two handles to the same tween.
  bool operator==(const Tween& other) const { return core() == other.core(); }

  std::shared_ptr<TweenCore> core() const { return core_.lock(); }

 private:
  std::weak_ptr<TweenCore> core_;
};

}  // namespace engine
