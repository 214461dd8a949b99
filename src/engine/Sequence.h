#pragma once
// A timeline of tweens and callbacks that plays as one tween.
//
//   auto seq = Sequence::Create();
//   seq.AppendInterval(0.1f)
//       .AppendCallback([] { PlayClick(); })
//       .Append(Tweens::DOScale(t, 0, 0.1f).SetEase(Ease::InElastic))
//       .Join(Tweens::DOMove(t, target, 0.1f))
//       .OnComplete([] { ... });
//
// Placing: Append puts a tween at the end of everything placed so far; Join at the same time as the
// last tween, callback or interval added; Insert at a given time. A part's own delay counts from
// where it was placed. A placed tween belongs to the sequence from then on and does not run alone.
// Parts can only be added before the sequence first runs. A part that loops forever plays once.
//
// Play: the sequence runs from the next tween update like any tween. Each part reads its start
// value when play first reaches it; when the sequence starts a new cycle (Restart loops, Restart())
// every part goes back to the values it started from, so each cycle replays from the values of the
// first play. Callbacks run when play passes their time, in either direction (a yoyo calls them on
// the way back too); Complete() and Kill(true) run every part and callback not yet passed. A part
// whose target is destroyed is dropped silently and the rest of the sequence goes on. Incremental
// loops play a sequence like Restart loops. The sequence's ease (Linear by default) bends its
// whole timeline.
#include <functional>
#include <memory>

#include "engine/Tween.h"

namespace engine {

class World;

class Sequence : public Tween {
 public:
  Sequence() = default;

  // A new empty sequence in `world` (by default the current world).
  static Sequence Create(World* world = nullptr);

  Sequence& Append(const Tween& tween);
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atTime, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  // Pushes everything placed so far later by `seconds`.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atTime, std::function<void()> callback);

  // The settings of Tween, returning the sequence.
  Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
  Sequence& SetEase(Ease ease) { Tween::SetEase(ease); return *this; }
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
  Sequence& SetUpdate(bool ignoreTimeScale) { Tween::SetUpdate(ignoreTimeScale); return *this; }
  Sequence& SetTarget(Object* target) { Tween::SetTarget(target); return *this; }
  Sequence& OnStart(std::function<void()> f) { Tween::OnStart(std::move(f)); return *this; }
  Sequence& OnUpdate(std::function<void()> f) { Tween::OnUpdate(std::move(f)); return *this; }
  Sequence& OnStepComplete(std::function<void()> f) { Tween::OnStepComplete(std::move(f)); return *this; }
  Sequence& OnComplete(std::function<void()> f) { Tween::OnComplete(std::move(f)); return *this; }
  Sequence& OnKill(std::function<void()> f) { Tween::OnKill(std::move(f)); return *this; }

 private:
  explicit Sequence(const std::shared_ptr<TweenCore>& core) : Tween(core) {}
};

}  // namespace engine
