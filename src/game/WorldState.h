#pragma once
// Where the game keeps its state: in the running world's context (engine::WorldContext), one slot
// per kind, made on first use and gone with the world. A fresh world (a new run, a test) starts
// with all of it clean; a scene reload keeps it. What is meant to outlive a reload is gathered in
// AcrossReloads, so nothing else relies on that by accident.
#include <memory>
#include <optional>
#include <utility>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/WorldContext.h"

namespace Vantile {

// The running world's state of kind T. Main thread only.
template <class T>
T& WorldState() {
  return engine::WorldContext::Current().Get<T>();
}

// The same, held for the length of a worker's use: state a worker reaches (it guards itself) must
// not go away under it when the world ends meanwhile. Any thread.
template <class T>
std::shared_ptr<T> HeldWorldState() {
  return engine::WorldContext::Current().Share<T>();
}

// The component of type T that registered itself in the running world.
template <class T>
struct Registered {
  engine::Ref<T> ref;
};
template <class T>
engine::Ref<T>& RegisteredInstance() {
  return WorldState<Registered<T>>().ref;
}

// An event the game names on a class (`Owner::Name`), held by the running world: it is used like
// an engine::Event, its subscribers are the world's, and a new world starts with none. Main thread
// only.
template <class Owner, class... Args>
class WorldEvent {
 public:
  using Handler = typename engine::Event<Args...>::Handler;

  int Add(Handler handler) const { return event().Add(std::move(handler)); }
  void Remove(int id) const { event().Remove(id); }
  void Clear() const { event().Clear(); }
  bool empty() const { return event().empty(); }
  int count() const { return event().count(); }
  void Invoke(Args... args) const { event().Invoke(args...); }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct Held {
    engine::Event<Args...> event;
  };
  static engine::Event<Args...>& event() { return WorldState<Held>().event; }
};

// What the game keeps across scene reloads and drops only with its world.
struct AcrossReloads {
  // The first start of the main screen's controller in this world has not run yet: only that
  // one looks for a saved game to resume.
  bool appLaunch = true;
  // The notification channel has been registered with the service in this world.
  bool createdNotificationChannel = false;
  // The reminder whose tap started the game, if one did.
  std::optional<int> openedByNotification;
};

}  // namespace Vantile
