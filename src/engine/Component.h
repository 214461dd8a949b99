#pragma once
// Behaviour attached to a game object. The world calls the hooks in this order:
//   Awake (created) -> OnEnable -> Start (once, before the first Update, in the frame after the
//   component was created) -> Update / LateUpdate each frame -> OnDisable -> OnDestroy.
// OnEnable/OnDisable follow the component's own flag and its object's activity in the hierarchy.
// Routines started here belong to the component: they stop when it is destroyed, and when its
// object is deactivated; disabling only the component leaves them running.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/Message.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider2D;

// Families of engine components the engine itself looks for every frame (drawing, layout, hit
// tests). Each family's class marks its instances in its constructor, so a type check on those hot
// paths is a bit test instead of a walk of the class hierarchy.
namespace ComponentKind {
inline constexpr uint32_t kRectTransform = 1u << 0;
inline constexpr uint32_t kCanvas = 1u << 1;
inline constexpr uint32_t kCanvasGroup = 1u << 2;
inline constexpr uint32_t kGraphic = 1u << 3;
inline constexpr uint32_t kRenderer = 1u << 4;
inline constexpr uint32_t kSpriteRenderer = 1u << 5;
inline constexpr uint32_t kCollider2D = 1u << 6;
inline constexpr uint32_t kCamera = 1u << 7;
}  // namespace ComponentKind

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other) : Object(other), enabled_(other.enabled_), engineKinds_(other.engineKinds_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // The ComponentKind families this component belongs to.
  uint32_t engineKinds() const { return engineKinds_; }
  bool awoken() const { return awoken_; }
  // Its place in the order components were added to its world (ascending in liveComponents()).
  uint64_t serial() const { return serial_; }

  // Runs the routine's first step now, then resumes it once per frame as its waits allow.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // A copy for an instantiated object tree; components that cannot be copied return nullptr.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // Receives messages sent by name to the object; returns true when it handled the message.
  virtual bool OnMessage(std::string_view /*message*/, const MessageArg& /*arg*/) { return false; }

 protected:
  friend class World;
  void AddEngineKind(uint32_t kind) { engineKinds_ |= kind; }
  friend class GameObject;
  friend class Physics2D;
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The defaults mark themselves, so the world stops calling a hook that a class never wrote.
  virtual void Update() { defaultHooks_ |= kDefaultUpdate; }
  virtual void LateUpdate() { defaultHooks_ |= kDefaultLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // Trigger contacts reported by the physics step (see Physics2D for their order).
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

 private:
  void SetEnabledState(bool nowEnabled);  // runs OnEnable/OnDisable on a change

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledState_ = false;  // whether OnEnable ran last (not OnDisable)
  bool destroyed_ = false;
  static constexpr uint8_t kDefaultUpdate = 1;
  static constexpr uint8_t kDefaultLateUpdate = 2;
  uint8_t defaultHooks_ = 0;
  uint8_t hookLists_ = 0;  // which of the world's hook lists hold it, a bit per list
  size_t liveIndex_ = 0;
  uint64_t serial_ = 0;  // creation order in its world; the hook lists are sorted by it
  uint32_t engineKinds_ = 0;
};

// A class that heads a ComponentKind family names itself (EngineKindOf) and its bit; a subclass
// inherits both, so only the family's own class matches here and a subclass is still cast safely.
template <class T>
concept EngineKinded = requires {
  typename std::remove_cv_t<T>::EngineKindOf;
  std::remove_cv_t<T>::kEngineKind;
} && std::is_same_v<typename std::remove_cv_t<T>::EngineKindOf, std::remove_cv_t<T>>;

// `component` as a T, or nullptr: dynamic_cast, or a bit test for the engine's own families.
template <class T>
T* ComponentAs(Component* component) {
  if constexpr (EngineKinded<T>) {
    return component != nullptr && (component->engineKinds() & std::remove_cv_t<T>::kEngineKind) != 0
               ? static_cast<T*>(component)
               : nullptr;
  } else {
    return dynamic_cast<T*>(component);
  }
}

// Gives a component a Clone() through its copy constructor.
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine
