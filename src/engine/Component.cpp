/*
 * Links a component to its object and world, and turns changes of its enabled flag into OnEnable
 * and OnDisable calls.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && awoken_ && !destroyed_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  enabled_ = enabled;
  // Before Awake, or in an inactive hierarchy, just the flag is stored and no hook runs.
  if (awoken_ && !destroyed_ && gameObject_->activeInHierarchy()) SetEnabledState(enabled);
}

void Component::SetEnabledState(bool nowEnabled) {
  if (nowEnabled == enabledState_) return;
  // The state is stored before the hook runs, so a SetEnabled call made inside OnEnable compares
  // against the new state.
  enabledState_ = nowEnabled;
  gameObject_->world().SyncHookLists(this);
  if (nowEnabled)
    OnEnable();
  else
    OnDisable();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // The enabled flag is not tested: a disabled component on an active object can still start
  // routines.
  if (gameObject_ == nullptr || !gameObject_->activeInHierarchy() || destroyed_) {
    Log::Error("Routine couldn't be started because the game object '" +
               (gameObject_ ? gameObject_->name() : std::string("?")) + "' is inactive");
    return {};
  }
  return world().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) { world().routines().Stop(handle); }

void Component::StopAllRoutines() { world().routines().StopAll(this); }

}  // namespace engine
