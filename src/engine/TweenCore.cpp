/*
 * Turns time into values for one tween, or into positions for the parts of a sequence. Advance and
 * JumpToEnd reach Goto, which picks Forward or Backward by comparing the new position with the
 * old; both hand a cycle and a share of it to RenderCycle. There a value tween applies its eased
 * value, while a sequence has MoveParts call Goto on its parts, so nested sequences repeat the
 * same path one level down. User callbacks can end a tween in mid-step, so the steps test Alive
 * after them, and Run carries out the requests they left in pending_.
 */
#include "engine/TweenCore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"

namespace engine {
namespace {
// Frame durations are floats summed in doubles; a boundary reached within this is reached.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

TweenCore::TweenCore(Kind kind, Object* target, float duration, Driver driver)
    : kind_(kind), duration_(std::max(0.0f, duration)), driver_(std::move(driver)) {
  // RenderCycle bends a sequence's whole time line by its ease, so parts keep their own timing
  // only with a linear one.
  if (kind_ == Kind::Sequence) ease_ = Ease::Linear;
  SetTarget(target);
}

// channelEnd_ keeps the value as given; channelTo_ is settled in CaptureValue, because a relative
// end depends on a start value not read yet.
TweenCore::TweenCore(Transform& transform, Channel channel, Vec3 endValue, float duration)
    : kind_(Kind::Value),
      duration_(std::max(0.0f, duration)),
      channel_(channel),
      transform_(&transform),
      channelTo_(endValue),
      channelEnd_(endValue) {
  SetTarget(&transform.gameObject());
}

void TweenCore::CaptureValue(bool relative) {
  if (channel_ == Channel::None) {
    if (driver_) driver_(relative ? Step::CaptureRelative : Step::Capture, 0, 0);
    return;
  }
  switch (channel_) {
    case Channel::Position: channelFrom_ = transform_->position(); break;
    case Channel::LocalPosition: channelFrom_ = transform_->localPosition; break;
    case Channel::LocalScale: channelFrom_ = transform_->localScale; break;
    case Channel::None: break;
  }
  // A relative end of (0, 2, 0) read at a start of (1, 1, 0) gives a target of (1, 3, 0).
  channelTo_ = relative ? channelFrom_ + channelEnd_ : channelEnd_;
}

void TweenCore::ApplyValue(float eased, int cycles) {
  if (channel_ == Channel::None) {
    if (driver_) driver_(Step::Apply, eased, cycles);
    return;
  }
  Vec3 v = Tweens::detail::Interpolate(channelFrom_, channelTo_, eased, cycles);
  switch (channel_) {
    case Channel::Position: transform_->SetPosition(v); break;
    case Channel::LocalPosition: transform_->localPosition = v; break;
    case Channel::LocalScale: transform_->localScale = v; break;
    case Channel::None: break;
  }
}

void TweenCore::SetTarget(Object* target) {
  // Kept apart from target_, so that TargetGone can tell a tween that never had a target from one
  // whose target has been destroyed.
  hasTarget_ = target != nullptr;
  targetIsGameObject_ = dynamic_cast<GameObject*>(target) != nullptr;
  target_ = Ref<Object>(target);
  targetOwner_.Reset();
  if (auto* component = dynamic_cast<Component*>(target)) targetOwner_ = Ref<Object>(&component->gameObject());
}

// The parent worked out its duration from this part's span in Place, so a later change of delay or
// loops would no longer fit it.
bool TweenCore::Locked() const { return parent_ != nullptr; }

void TweenCore::SetDelay(float seconds) {
  if (Locked()) {
    Log::Warning("Tween: the delay of a sequence part can't change after it was placed");
    return;
  }
  delay_ = std::max(0.0f, seconds);
}

void TweenCore::SetLoops(int loops, LoopType type) {
  if (Locked()) {
    Log::Warning("Tween: the loops of a sequence part can't change after it was placed");
    return;
  }
  loops_ = loops < 0 ? -1 : std::max(1, loops);
  loopType_ = type;
}

// With no duration each cycle ends at once, and an endless loop would keep Forward in its while
// loop for INT_MAX rounds; such a tween counts as one cycle.
int TweenCore::LoopCount() const { return duration_ <= 0 ? 1 : loops_; }

double TweenCore::ActiveSpan() const {
  int loops = LoopCount();
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return duration_ * loops;
}

double TweenCore::Duration(bool includeLoops) const { return includeLoops ? ActiveSpan() : duration_; }

// With delay 1, duration 2 and position 6, 5 seconds were played in all; two cycles are complete,
// so 1 second belongs to the current one.
double TweenCore::Elapsed(bool includeLoops) const {
  double active = std::max(0.0, position_ - delay_);
  if (includeLoops || duration_ <= 0) return active;
  return std::clamp(active - duration_ * completedCycles_, 0.0, duration_);
}

// Looking up the parent chain lets one killed_ flag on a sequence stop its parts at any depth,
// without marking each of them.
bool TweenCore::Alive() const {
  for (const TweenCore* c = this; c != nullptr; c = c->parent_)
    if (c->killed_) return false;
  return true;
}

bool TweenCore::Playing() const {
  const TweenCore* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  return Alive() && root->playing_;
}

bool TweenCore::OwnTargetIs(const Ref<Object>& object) const {
  return hasTarget_ && (target_ == object || targetOwner_ == object);
}

bool TweenCore::Matches(const Ref<Object>& object) const {
  if (OwnTargetIs(object)) return true;
  for (const Item& item : items_)
    if (item.part && !item.part->killed_ && item.part->Matches(object)) return true;
  return false;
}

bool TweenCore::TargetsUnder(const Transform& root) const {
  if (hasTarget_) {
    // Either reference leads to a game object here, since targetOwner_ is set only from a
    // component's owner; that makes the static_cast below valid.
    const Object* own = targetIsGameObject_ ? target_.Get() : targetOwner_.Get();
    if (const auto* object = static_cast<const GameObject*>(own))
      for (const Transform* t = &object->transform(); t != nullptr; t = t->parent())
        if (t == &root) return true;
  }
  for (const Item& item : items_)
    if (item.part && !item.part->killed_ && item.part->TargetsUnder(root)) return true;
  return false;
}

void TweenCore::MuteParts(const Ref<Object>& object) {
  for (Item& item : items_) {
    if (!item.part || item.part->killed_) continue;
    if (item.part->OwnTargetIs(object))
      item.part->killed_ = true;
    else
      item.part->MuteParts(object);
  }
}

// On false the step must end without touching the value again.
bool TweenCore::Call(const Callback& callback) {
  if (!callback) return Alive();
  Callback copy = callback;  // the callback may replace itself
  copy();
  // A callback may also have destroyed the target at once (a scene load): touch it no more.
  return Alive() && !TargetGone();
}

template <class F>
void TweenCore::Run(F&& step) {
  ++busy_;
  step();
  // Only the outermost Run goes on; a nested one leaves pending requests and the ending to it.
  if (--busy_ > 0) return;
  // Requests made from the tween's own callbacks, carried out now that its step is over.
  while (!killed_ && pending_ != Pending::None) {
    Pending pending = pending_;
    // Cleared before the step runs, so a callback in that step can ask again and the loop picks it
    // up.
    pending_ = Pending::None;
    ++busy_;
    if (pending == Pending::Complete) {
      JumpToEnd();
    } else {
      // Rewind clears completed_, so a restart asked for in onComplete plays again and skips the
      // ending below.
      Rewind();
      playing_ = true;
    }
    --busy_;
  }
  // A tween that has played to its end is over.
  if (completed_ && !killed_ && parent_ == nullptr) {
    // Set before onKill runs, so a Kill, Complete or Restart called from there returns at once.
    killed_ = true;
    if (TargetGone()) return;
    Callback onKilled = onKill;
    if (onKilled) onKilled();
  }
}

void TweenCore::Advance(double seconds) {
  if (killed_ || parent_ != nullptr || !playing_) return;
  if (!targetIsGameObject_ && TargetGone()) {
    Drop();
    return;
  }
  Run([&] {
    // When the short path declines it has changed nothing, so Goto still starts from the old
    // position_.
    if (!AdvanceWithinCycle(seconds)) Goto(position_ + seconds, true);
  });
}

bool TweenCore::AdvanceWithinCycle(double seconds) {
  // Exactly what Goto and Forward do for a started value tween that stays inside its current
  // cycle (no delay, cycle end, completion or clamp to handle), without their general work.
  if (kind_ != Kind::Value || !started_ || completed_ || !(seconds >= 0)) return false;
  double position = position_ + seconds;
  double active = position - delay_;
  // After a restart started_ stays true while the delay runs again, so the delay needs its own
  // test.
  if (active < 0) return false;
  // A zero duration fails this test too, which protects the division below.
  if (!(active + kTimeEpsilon < duration_ * (completedCycles_ + 1))) return false;
  position_ = position;
  double local = std::clamp(active - duration_ * completedCycles_, 0.0, duration_);
  RenderCycle(completedCycles_, local / duration_, true);
  if (Alive()) Call(onUpdate);
  return true;
}

void TweenCore::Complete() {
  if (killed_ || parent_ != nullptr) return;
  if (TargetGone()) {
    Drop();
    return;
  }
  if (busy_ > 0) {
    // There is room for one request: of several made during a step, the last one wins.
    pending_ = Pending::Complete;
    return;
  }
  Run([&] { JumpToEnd(); });
}

void TweenCore::JumpToEnd() {
  // A tween looping forever ends with the cycle it is in.
  if (LoopCount() < 0) loops_ = completedCycles_ + 1;
  // FullSpan is finite by now: delay 0.5, duration 2 and one completed cycle make loops_ 2 and the
  // target position 4.5.
  Goto(FullSpan(), true);
}

void TweenCore::Kill(bool complete) {
  if (killed_ || parent_ != nullptr) return;
  if (complete) {
    Complete();
    return;
  }
  killed_ = true;
  Callback onKilled = onKill;
  if (onKilled) onKilled();
}

void TweenCore::Restart() {
  if (killed_ || parent_ != nullptr) return;
  if (TargetGone()) {
    Drop();
    return;
  }
  if (busy_ > 0) {
    pending_ = Pending::Restart;
    return;
  }
  Rewind();
  playing_ = true;
}

void TweenCore::SetPlaying(bool playing) {
  if (parent_ == nullptr) playing_ = playing;
}

void TweenCore::Goto(double position, bool fire) {
  if (killed_) return;
  position = std::clamp(position, 0.0, FullSpan());
  double old = position_;
  position_ = position;
  // An unchanged position counts as forward, so a tween with neither delay nor duration can
  // complete at position 0.
  if (position >= old)
    Forward(position, fire);
  else
    Backward(position, fire);
}

void TweenCore::Forward(double position, bool fire) {
  // A sequence keeps sending finished parts to their end on later steps; this keeps them from
  // calling back again.
  if (completed_) return;
  if (position + kTimeEpsilon < delay_) return;  // still waiting out the delay
  if (!started_) {
    started_ = true;
    // Read before onStart is called, so a value changed in that callback is not taken as the
    // start.
    if (kind_ == Kind::Value) CaptureValue(relative_);
    if (fire && !Call(onStart)) return;
  }
  double active = std::max(0.0, position - delay_);
  int loops = LoopCount();
  int total = loops < 0 ? INT_MAX : loops;
  // Each cycle end is rendered on the way. With duration 1 and three loops, a step from 0 to 2.5
  // renders two ends, calls onStepComplete twice, then shows the third cycle at 0.5.
  while (completedCycles_ < total) {
    double cycleEnd = duration_ * (completedCycles_ + 1);
    if (active + kTimeEpsilon < cycleEnd) break;
    RenderCycle(completedCycles_, 1.0, fire);
    if (!Alive()) return;
    ++completedCycles_;
    bool last = completedCycles_ >= total;
    // Ends passed on the way leave onUpdate to the call after the loop; the last one returns
    // before reaching it.
    if (last && fire && !Call(onUpdate)) return;
    if (fire && !Call(onStepComplete)) return;
    if (last) {
      completed_ = true;
      if (fire) Call(onComplete);
      return;
    }
  }
  // A cycle may be counted up to kTimeEpsilon early, which would make the local time slightly
  // negative without the clamp.
  double local = std::clamp(active - duration_ * completedCycles_, 0.0,
                            duration_);
  RenderCycle(completedCycles_, local / duration_, fire);
  if (!Alive()) return;
  if (fire) Call(onUpdate);
}

void TweenCore::Backward(double position, bool fire) {
  // Only a part of a sequence runs backwards (its sequence yoyos or rewinds).
  if (!started_) return;
  // Lets the part complete again if its sequence later plays forwards over it.
  completed_ = false;
  double active = position - delay_;
  int cycle = 0;
  double t = 0;
  if (duration_ > 0 && active > 0) {
    cycle = static_cast<int>(std::floor(active / duration_));
    int loops = LoopCount();
    // The very end belongs to the last cycle: duration 1, two loops and active 2 give cycle 1 with
    // t 1, not cycle 2 with t 0.
    if (loops > 0) cycle = std::min(cycle, loops - 1);
    t = std::clamp((active - duration_ * cycle) / duration_, 0.0, 1.0);
  }
  completedCycles_ = cycle;
  RenderCycle(cycle, t, fire);
  if (fire && Alive()) Call(onUpdate);
}

void TweenCore::RenderCycle(int cycle, double t, bool fire) {
  bool back = loopType_ == LoopType::Yoyo && cycle % 2 == 1;
  // On a yoyo's way back, a quarter of the cycle played means u is 0.75.
  double u = back ? 1 - t : t;
  if (kind_ == Kind::Value) {
    ApplyValue(EaseEvaluate(ease_, static_cast<float>(u)), loopType_ == LoopType::Incremental ? cycle : 0);
    return;
  }
  double s = u >= 1   ? duration_
             : u <= 0 ? 0.0
             : ease_ == Ease::Linear ? u * duration_
                                     : duration_ * EaseEvaluate(ease_, static_cast<float>(u));
  if (cycle != sequenceCycle_) {
    // A new cycle: a yoyo turns round where it is, the others start again from the beginning.
    if (loopType_ != LoopType::Yoyo) {
      RewindParts();
      // Below zero, so that a callback placed at time 0 still lies after `from` in MoveParts.
      sequencePosition_ = -1;
    }
    sequenceCycle_ = cycle;
  }
  // A yoyo carries this over the turn: duration 2 leaves it at 2, a quarter into the next cycle s
  // is 1.5, and MoveParts runs backwards.
  double from = sequencePosition_;
  sequencePosition_ = s;
  MoveParts(from, s, fire);
}

void TweenCore::MoveParts(double from, double to, bool fire) {
  if (to >= from) {
    for (size_t i = 0; i < items_.size() && Alive(); ++i) {
      Item& item = items_[i];
      if (item.part) {
        TweenCore& part = *item.part;
        if (part.killed_) continue;
        if (part.TargetGone()) {
          part.killed_ = true;  // its object is gone; the rest of the sequence goes on
          continue;
        }
        if (to + kTimeEpsilon < item.at) continue;  // not reached yet
        part.Goto(std::max(0.0, to - item.at), fire);
      } else if (fire && item.at > from + kTimeEpsilon && item.at <= to + kTimeEpsilon) {
        // The span excludes `from` and includes `to`: in steps 0 to 1 and 1 to 2, a callback at 1
        // runs only in the first.
        Call(item.callback);
      }
    }
  } else {
    // Latest first, so where parts overlap on one value the earlier part has the last word.
    for (size_t i = items_.size(); i-- > 0 && Alive();) {
      Item& item = items_[i];
      if (item.part) {
        TweenCore& part = *item.part;
        if (part.killed_ || !part.started_) continue;
        if (part.TargetGone()) {
          part.killed_ = true;
          continue;
        }
        if (from + kTimeEpsilon < item.at) continue;  // was never reached this cycle
        part.Goto(std::max(0.0, to - item.at), fire);
      } else if (fire && item.at < from - kTimeEpsilon && item.at >= to - kTimeEpsilon) {
        // Excluding `from` keeps a callback at the turning point of a yoyo from running a second
        // time.
        Call(item.callback);
      }
    }
  }
}

void TweenCore::Rewind() {
  // Back to before the start without calling anything; start values stay as first read.
  if (TargetGone()) {
    killed_ = true;
    return;
  }
  if (started_) {
    if (kind_ == Kind::Value) {
      ApplyValue(0, 0);
    } else {
      RewindParts();
    }
  }
  // started_ stays true, so the next play neither reads the start values again nor calls onStart.
  position_ = 0;
  completedCycles_ = 0;
  completed_ = false;
  sequencePosition_ = -1;
  sequenceCycle_ = 0;
}

void TweenCore::RewindParts() {
  // Latest first, so where two parts drive one value the earliest part's start value wins.
  for (size_t i = items_.size(); i-- > 0;) {
    Item& item = items_[i];
    if (item.part && !item.part->killed_ && item.part->started_) item.part->Rewind();
  }
}

bool TweenCore::Place(double at, const std::shared_ptr<TweenCore>& part) {
  if (kind_ != Kind::Sequence) return false;
  if (started_ || position_ > 0 || parent_ != nullptr || killed_) {
    Log::Warning("Sequence: parts can only be added before the sequence runs or is nested");
    return false;
  }
  if (!part || part.get() == this || part->killed_ || part->parent_ != nullptr || part->started_ ||
      part->position_ > 0) {
    Log::Warning("Sequence: only a new tween that is not in another sequence can be added");
    return false;
  }
  // An endless part would make the sequence's own duration infinite.
  if (part->loops_ < 0) {
    Log::Warning("Sequence: a part can't loop forever; it plays once");
    part->loops_ = 1;
  }
  at = std::max(0.0, at);
  // From here the part's own control calls do nothing and runsOnItsOwn is false, so the manager
  // lets go of it; items_ shares ownership and keeps it alive.
  part->parent_ = this;
  Item item;
  item.at = at;
  item.part = part;
  items_.push_back(std::move(item));
  // Stable, so items placed at the same time keep the order they were added in, which is the order
  // MoveParts visits them.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
  lastPlacement_ = at;
  // Only a part reaching past the end lengthens the sequence: at 1 with a span of 1.5 it ends at
  // 2.5 and leaves a duration of 3 alone.
  duration_ = std::max(duration_, at + part->FullSpan());
  return true;
}

bool TweenCore::PlaceCallback(double at, Callback callback) {
  if (kind_ != Kind::Sequence) return false;
  if (started_ || position_ > 0 || parent_ != nullptr || killed_) {
    Log::Warning("Sequence: callbacks can only be added before the sequence runs or is nested");
    return false;
  }
  at = std::max(0.0, at);
  Item item;
  item.at = at;
  item.callback = std::move(callback);
  items_.push_back(std::move(item));
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
  lastPlacement_ = at;
  duration_ = std::max(duration_, at);
  return true;
}

bool TweenCore::AppendInterval(double seconds) {
  if (kind_ != Kind::Sequence || started_ || parent_ != nullptr || killed_) return false;
  // The gap counts as the last placement: appending 0.5 to a duration of 2 records 2 and makes the
  // duration 2.5.
  lastPlacement_ = duration_;
  duration_ += std::max(0.0, seconds);
  return true;
}

bool TweenCore::PrependInterval(double seconds) {
  if (kind_ != Kind::Sequence || started_ || parent_ != nullptr || killed_) return false;
  seconds = std::max(0.0, seconds);
  // All items shift by the same amount, so their order holds and no new sort is needed.
  for (Item& item : items_) item.at += seconds;
  lastPlacement_ = 0;
  duration_ += seconds;
  return true;
}

}  // namespace engine
