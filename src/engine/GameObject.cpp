/*
 * Caches whether an object is active together with all its ancestors, and turns changes of that
 * state into component callbacks. SetActive refreshes the cached flags of the whole subtree first,
 * then PropagateActivation walks it running Awake and the enable or disable steps, so hooks
 * already read the new state. Attach does the same for one new component, or queues it while a
 * world batch is open.
 */
#include "engine/GameObject.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.parent();
  bool now = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // then nothing below changes either
  activeInHierarchy_ = now;
  for (auto* child : transform_.children_) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  // Must be read before the refresh overwrites it. Under an inactive parent it is false before and
  // after, so no hook runs.
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  RefreshActiveInHierarchy();
  OnHierarchyActiveMaybeChanged(wasActive);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActive) {
  bool now = activeInHierarchy();
  if (now != wasActive) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
  // Components are visited by index: a hook may add components to this object.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (nowActive) {
      if (!c->awoken_) {
        if (world_->inBatch()) {
          // The batch's end creates it; it may not be on the batch's list when it was added
          // outside any batch while its object was inactive.
          world_->pendingAwake_.push_back(Ref<Component>(c));
          continue;
        }
        // Set before the call, so that a nested activation from inside Awake does not run it
        // twice.
        c->awoken_ = true;
        c->Awake();
      }
      // Checked again because Awake may have switched the component or the object off.
      if (c->enabled_ && activeInHierarchy()) c->SetEnabledState(true);
    } else {
      world_->routines().StopAll(c);
      c->SetEnabledState(false);
    }
  }
  auto children = transform_.children();  // a hook may re-parent
  for (auto* child : children) {
    GameObject& g = child->gameObject();
    // A child with its own flag off was inactive before and stays so; its subtree is skipped.
    if (g.activeSelf_) g.PropagateActivation(nowActive);
  }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  world_->RegisterComponent(c);
  if (world_->inBatch()) {
    world_->pendingAwake_.push_back(Ref<Component>(c));
    return;
  }
  // On an inactive object awoken_ stays false, and the first activation runs Awake.
  if (activeInHierarchy()) {
    c->awoken_ = true;
    c->Awake();
    if (c->enabled_ && !c->destroyed_ && activeInHierarchy()) c->SetEnabledState(true);
  }
}

bool GameObject::SendMessage(std::string_view message, const MessageArg& arg) {
  bool received = false;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->destroyed_ && c->OnMessage(message, arg)) received = true;
  }
  if (!received) Log::Error("SendMessage " + std::string(message) + " has no receiver on '" + name_ + "'!");
  return received;
}

}  // namespace engine
