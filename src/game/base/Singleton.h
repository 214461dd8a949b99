#pragma once
// Lazy single-instance access for a component type: the first live object of type T in the
// current world, looked up again once the remembered one is gone. There is no registration on
// creation and no removal of duplicates: the first one found wins.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace Vantile {

// The live object `remembered` points at, or else the first live T in the current world, which is
// then remembered; nullptr when there is none (or no world).
template <class T>
T* FindLiveInstance(engine::Ref<T>& remembered) {
  if (T* live = remembered.Get()) return live;
  engine::World* world = engine::World::Current();
  if (world == nullptr) return nullptr;
  T* found = world->template FindObjectOfType<T>();
  remembered = engine::Ref<T>(found);
  return found;
}

template <class T>
class Singleton : public engine::Component {
 public:
  // The registered instance, or the first live T in the scene, or nullptr when there is none.
  static T* Instance() { return FindLiveInstance(_instance); }

 private:
  static inline engine::Ref<T> _instance;
};

}  // namespace Vantile
