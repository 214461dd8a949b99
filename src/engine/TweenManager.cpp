#include "engine/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

TweenManager::~TweenManager() = default;

TweenManager* TweenManager::For(Object* target) {
  World* world = nullptr;
  if (auto* object = dynamic_cast<GameObject*>(target))
    world = &object->world();
  else if (auto* component = dynamic_cast<Component*>(target))
    world = &component->world();
  if (world == nullptr) world = World::Current();
  if (world == nullptr) {
    Log::Error("Tween: there is no world to run it in");
    return nullptr;
  }
  return &world->GetSystem<TweenManager>();
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
  if (!tween) return;
  tweens_.push_back(std::move(tween));
  added_ = true;
}

void TweenManager::OnTweens(World& world) {
  const FrameClock& clock = world.time();
  added_ = false;
  ++iterating_;
  // Tweens added by callbacks during this pass land past `n` and first run next frame. Entries are
  // never removed during the pass, so the raw pointer stays valid while the tween runs.
  size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    // Tweens live apart on the heap and a step is short: ask for the next ones' state early.
    if (i + 4 < n) tweens_[i + 4]->Prefetch(false);
    if (i + 2 < n) tweens_[i + 2]->Prefetch(true);
    TweenCore* tween = tweens_[i].get();
    if (tween->runsOnItsOwn() && !tween->paused()) {
      const float step = tween->ignoreTimeScale() ? clock.unscaledDeltaTime : clock.deltaTime;
      tween->Advance(step);
      // A tween held by time scale 0 moves nothing and needs no frames until the scale changes.
      if (step > 0) world.RequestNextFrame();
    }
    if (!tween->runsOnItsOwn()) ended_ = true;
  }
  --iterating_;
  if (ended_) Compact();
}

void TweenManager::OnObjectDestroyed(GameObject& object) {
  if (tweens_.empty()) return;
  Ref<Object> gone(&object);
  for (auto& tween : tweens_) {
    if (!tween->runsOnItsOwn()) continue;
    if (!tween->Matches(gone)) continue;
    // Parts on the object fall silent; what still matches then is the tween's own target.
    tween->MuteParts(gone);
    if (tween->Matches(gone)) tween->Drop();
  }
  Compact();
}

template <class F>
int TweenManager::ForEachOn(Object* target, F&& action) {
  if (target == nullptr) return 0;
  Ref<Object> object(target);
  int count = 0;
  ++iterating_;
  size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    TweenCore* tween = tweens_[i].get();
    if (!tween->runsOnItsOwn() || tween->TargetGone() || !tween->Matches(object)) continue;
    ++count;
    action(*tween);
  }
  --iterating_;
  Compact();
  return count;
}

int TweenManager::Kill(Object* target, bool complete) {
  return ForEachOn(target, [complete](TweenCore& t) { t.Kill(complete); });
}

int TweenManager::Complete(Object* target) {
  return ForEachOn(target, [](TweenCore& t) { t.Complete(); });
}

int TweenManager::KillAll(bool complete) {
  int count = 0;
  ++iterating_;
  size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    TweenCore* tween = tweens_[i].get();
    if (!tween->runsOnItsOwn()) continue;
    ++count;
    tween->Kill(complete);
  }
  --iterating_;
  Compact();
  return count;
}

int TweenManager::Count() const {
  int count = 0;
  for (const auto& tween : tweens_)
    if (tween->runsOnItsOwn() && !tween->TargetGone()) ++count;
  return count;
}

namespace {
bool EndsByItself(const TweenCore& tween) {
  return tween.runsOnItsOwn() && !tween.TargetGone() && std::isfinite(tween.Duration(true));
}
}  // namespace

bool TweenManager::AnyEndingByItself() const {
  return std::any_of(tweens_.begin(), tweens_.end(), [](const auto& t) { return EndsByItself(*t); });
}

bool TweenManager::AnyEndingByItselfUnder(const GameObject& root) const {
  const Transform& top = root.transform();
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&top](const auto& t) { return EndsByItself(*t) && t->TargetsUnder(top); });
}

bool TweenManager::IsTweening(Object* target) const {
  if (target == nullptr) return false;
  Ref<Object> object(target);
  for (const auto& tween : tweens_)
    if (tween->runsOnItsOwn() && !tween->TargetGone() && tween->Matches(object)) return true;
  return false;
}

void TweenManager::Compact() {
  if (iterating_ > 0) return;
  ended_ = false;
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [](const std::shared_ptr<TweenCore>& t) { return !t->runsOnItsOwn(); }),
                tweens_.end());
}

}  // namespace engine
