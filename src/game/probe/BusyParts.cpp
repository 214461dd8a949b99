/*
 * Keeps a list of the components that implement IBusy and reports the strongest of their answers.
 * The costly cast is made once per component, when it is first seen.
 */
#include "game/probe/BusyParts.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace Vantile::Probe {

void BusyParts::TakeUpNew(engine::World& world) {
  const auto& live = world.liveComponents();
  // The live list is in the order components were added: the new ones are at its end.
  size_t first = live.size();
  while (first > 0 && (live[first - 1] == nullptr || live[first - 1]->serial() >= nextUnseen_)) --first;
  for (size_t i = first; i < live.size(); ++i) {
    engine::Component* c = live[i];
    if (c == nullptr) continue;
    // Serials below this are never cast again, so it must advance for parts that are not busy ones
    // too.
    nextUnseen_ = c->serial() + 1;
    if (const auto* busy = dynamic_cast<const IBusy*>(c)) parts_.push_back({engine::Ref<engine::Component>(c), busy});
  }
}

Busy BusyParts::Strongest(engine::World& world) {
  TakeUpNew(world);
  // Must come before the loop, since busy is a raw pointer that dangles once its component is
  // gone.
  std::erase_if(parts_, [](const Part& p) { return p.component.Get() == nullptr; });
  Busy strongest = Busy::Resting;
  for (const Part& p : parts_)
    if (!p.component->gameObject().destroyPending()) strongest = Stronger(strongest, p.busy->BusyNow());
  return strongest;
}

}  // namespace Vantile::Probe
