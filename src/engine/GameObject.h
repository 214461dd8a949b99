#pragma once
// A scene object: a name, tag, layer, active flag, a transform and components.
//
// Objects are made and destroyed through their World. Destroy() takes effect at the end of the
// frame; handles (`Ref`) read as none from then on.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Message.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class World;

class GameObject : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return *world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  const std::string& layer() const { return layer_; }
  void SetLayer(std::string layer) { layer_ = std::move(layer); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Switching an object off disables its components (and those below it) and stops their routines.
  void SetActive(bool active);
  // Set once Destroy() was called on this object or one above it.
  bool destroyPending() const { return destroyPending_; }

  // Adds a component; it is created (Awake) and enabled at once when the object is active,
  // or, inside a world batch (instantiation, scene build), when the batch ends.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : transform_.children())
      if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Delivers a message to every component of this object that receives it. With none receiving,
  // an error is logged (a scene set-up fault) and false is returned.
  bool SendMessage(std::string_view message, const MessageArg& arg = {});

  Ref<GameObject> ref() { return Ref<GameObject>(this); }

 private:
  friend class World;
  friend class Transform;
  void Attach(std::unique_ptr<Component> component);
  void OnHierarchyActiveMaybeChanged(bool wasActive);
  // Works activeInHierarchy_ out again here and below, after activeSelf_ or the parent changed.
  void RefreshActiveInHierarchy();
  void PropagateActivation(bool nowActive);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    for (auto* child : transform_.children())
      child->gameObject().CollectInChildren<T>(out, includeInactive);
  }

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  std::string layer_ = "Default";
  bool activeSelf_ = true;
  // This object and every one above it active; kept up to date on every change of activeSelf_ or
  // of a parent, since it is read for every component several times a frame.
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool dying_ = false;       // part of a tree being torn down right now
  size_t objectIndex_ = 0;   // its slot in the world's object list
  bool dontDestroyOnLoad_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
