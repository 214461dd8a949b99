#pragma once
// Behaviour attached to a game object. The world calls the hooks in this order:
//   Awake (created) -> OnEnable -> Start (once, before the first Update, in the frame after the
//   component was created) -> Update / LateUpdate each frame -> OnDisable -> OnDestroy.
// OnEnable/OnDisable follow the component's own flag and its object's activity in the hierarchy.
// Routines started here belong to the component: they stop when it is destroyed, and when its
// object is deactivated; disabling only the component leaves them running.
#include <cstddef>
#include <memory>
#include <string_view>

#include "engine/Message.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider2D;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool awoken() const { return awoken_; }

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
  friend class GameObject;
  friend class Physics2D;
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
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
  size_t liveIndex_ = 0;
};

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
