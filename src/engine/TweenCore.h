#pragma once
// The state behind a Tween handle: timing, loops, easing and callbacks, and either one value to
// drive or, for a sequence, the parts placed on its timeline.
//
// A core is owned by the TweenManager while it runs on its own, or by the sequence it was placed
// in. Game code holds Tween / Sequence handles, never a core. Every entry point tolerates being
// called from inside one of the tween's own callbacks: a kill stops the running step at once, and
// a completion or restart asked for there is carried out when that step is over.
//
// Time is a position on the tween's own line: the delay, then `loops` cycles of `duration`. The
// value at a position depends only on that position, so large frame steps, completion jumps and
// sequence rewinds all land on the same values as small steps would.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Easing.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Transform;

enum class LoopType {
  Restart,      // every cycle starts again from the start value
  Yoyo,         // every second cycle runs back from the end to the start
  Incremental,  // every cycle goes on from where the last one ended
};

class TweenCore {
 public:
  enum class Kind { Value, Sequence };
  // What a value driver is asked for: read the start value (for a relative tween the end is then an
  // offset from it), or set the value at an eased share of the way, `cycles` cycles further on for
  // incremental loops.
  enum class Step { Capture, CaptureRelative, Apply };
  using Driver = std::function<void(Step step, float eased, int cycles)>;
  using Callback = std::function<void()>;

  // The transform values a tween can drive directly, without a driver: the common moves and
  // scales, which are most of the tweens running at any time.
  enum class Channel { None, Position, LocalPosition, LocalScale };

  // A value tween of one cycle of `duration` seconds (driver set), or an empty sequence.
  TweenCore(Kind kind, Object* target, float duration, Driver driver);
  // A value tween of a transform's channel to `endValue`, targeting the transform's game object.
  TweenCore(Transform& transform, Channel channel, Vec3 endValue, float duration);
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // Settings. Changing the timing of a part already placed in a sequence is refused (logged).
  void SetDelay(float seconds);
  void SetLoops(int loops, LoopType type);
  void SetEase(Ease ease) { ease_ = ease; }
  void SetIgnoreTimeScale(bool ignore) { ignoreTimeScale_ = ignore; }
  void SetRelative(bool relative) { relative_ = relative; }
  // The object whose lifetime bounds the tween and by which "all tweens on it" finds it.
  void SetTarget(Object* target);
  Callback onStart, onUpdate, onStepComplete, onComplete, onKill;

  // Control of a tween that runs on its own; for a part of a sequence these do nothing.
  void Advance(double seconds);
  void Complete();
  void Kill(bool complete);
  void Restart();
  void SetPlaying(bool playing);
  // Ends the tween without calling anything: its target is gone.
  void Drop() { killed_ = true; }
  // A hint to bring the state a step reads into the cache (with `value`, also the value it drives).
  void Prefetch(bool value) const {
    __builtin_prefetch(&onUpdate);
    __builtin_prefetch(&kind_);
    __builtin_prefetch(&channelTo_);
    if (value && transform_ != nullptr) __builtin_prefetch(transform_);
  }

  // Sequence building, before the sequence first runs. Each returns false (and logs) when refused.
  bool Place(double at, const std::shared_ptr<TweenCore>& part);
  bool PlaceCallback(double at, Callback callback);
  bool AppendInterval(double seconds);
  bool PrependInterval(double seconds);
  double lastPlacement() const { return lastPlacement_; }

  Kind kind() const { return kind_; }
  bool nested() const { return parent_ != nullptr; }
  // Not killed, nor is the sequence it belongs to.
  bool Alive() const;
  bool Playing() const;
  bool ignoreTimeScale() const { return ignoreTimeScale_; }
  bool runsOnItsOwn() const { return parent_ == nullptr && !killed_; }
  bool paused() const { return !playing_; }
  float delay() const { return delay_; }
  // One cycle, or all cycles (infinite when looping forever); the delay is not included.
  double Duration(bool includeLoops) const;
  // Time played since the delay ended: in all, or within the current cycle.
  double Elapsed(bool includeLoops) const;
  int completedLoops() const { return completedCycles_; }
  // Set once a target was given and that object no longer exists.
  bool TargetGone() const { return hasTarget_ && target_.Get() == nullptr; }
  // Whether this tween's own target is `object`, or `object` owns its target (a game object and
  // its components); sequences also match through any live part.
  bool Matches(const Ref<Object>& object) const;
  // Whether its own target or a live part's (at any depth) lies in the tree of `root`: `root` itself,
  // a descendant, or a component of either.
  bool TargetsUnder(const Transform& root) const;
  // Silently ends every part (at any depth) whose target is `object` or one of its components.
  void MuteParts(const Ref<Object>& object);

 private:
  struct Item {
    double at = 0;
    std::shared_ptr<TweenCore> part;  // a tween or sequence placed here, or
    Callback callback;                // a callback called when play passes this time
  };
  bool OwnTargetIs(const Ref<Object>& object) const;
  bool Locked() const;
  int LoopCount() const;  // -1: forever
  double ActiveSpan() const;
  double FullSpan() const { return delay_ + ActiveSpan(); }
  template <class F>
  void Run(F&& step);
  bool AdvanceWithinCycle(double seconds);
  void Goto(double position, bool fire);
  void Forward(double position, bool fire);
  void Backward(double position, bool fire);
  void RenderCycle(int cycle, double t, bool fire);
  void MoveParts(double from, double to, bool fire);
  void Rewind();
  void RewindParts();
  void CaptureValue(bool relative);
  void ApplyValue(float eased, int cycles);
  void JumpToEnd();
  bool Call(const Callback& callback);  // false when the call ended the tween

  // What every step reads comes first, together, so a step touches few cache lines.
  Kind kind_;
  double duration_ = 0;
  float delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::Default;
  bool ignoreTimeScale_ = false;
  bool relative_ = false;
  bool hasTarget_ = false;
  // The target is a game object: its destruction drops the tween through the manager at once,
  // so a step need not look the target up.
  bool targetIsGameObject_ = false;
  Ref<Object> target_;
  TweenCore* parent_ = nullptr;
  double position_ = 0;  // on the tween's line: delay, then the cycles
  int completedCycles_ = 0;
  bool started_ = false;
  bool completed_ = false;
  bool killed_ = false;
  bool playing_ = true;
  int busy_ = 0;
  enum class Pending { None, Complete, Restart } pending_ = Pending::None;
  Channel channel_ = Channel::None;
  Transform* transform_ = nullptr;  // the channel's transform, part of the target object
  Vec3 channelFrom_{}, channelTo_{};

  Vec3 channelEnd_{};
  Ref<Object> targetOwner_;  // the game object of a component target
  Driver driver_;
  std::vector<Item> items_;
  double lastPlacement_ = 0;
  double sequencePosition_ = -1;  // within the current cycle; -1: before its start
  int sequenceCycle_ = 0;
};

}  // namespace engine
