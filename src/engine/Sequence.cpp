/*
 * Builds timelines by handing each call to a TweenCore, which does the placing. Create registers a
 * new core with the world's TweenManager and wraps it in the returned handle. Each builder call
 * picks a time, passes the part on, and returns the same handle so calls chain.
 */
#include "engine/Sequence.h"

#include "engine/Log.h"
#include "engine/TweenManager.h"
#include "engine/World.h"

namespace engine {

Sequence Sequence::Create(World* world) {
  if (world == nullptr) world = World::Current();
  if (world == nullptr) {
    Log::Error("Sequence: there is no world to run it in");
    // An empty handle has no core, so calls chained onto it do nothing.
    return {};
  }
  auto core = std::make_shared<TweenCore>(TweenCore::Kind::Sequence, nullptr, 0.0f, nullptr);
  world->GetSystem<TweenManager>().Add(core);
  return Sequence(core);
}

Sequence& Sequence::Append(const Tween& tween) {
  // Duration(false) leaves loops out: when one cycle ends at 0.3, the new part starts at 0.3.
  if (auto c = core()) c->Place(c->Duration(false), tween.core());
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto c = core()) c->Place(c->lastPlacement(), tween.core());
  return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
  if (auto c = core()) c->Place(atTime, tween.core());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto c = core()) c->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto c = core()) c->PrependInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto c = core()) c->PlaceCallback(c->Duration(false), std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
  if (auto c = core()) c->PlaceCallback(atTime, std::move(callback));
  return *this;
}

}  // namespace engine
