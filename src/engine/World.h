#pragma once
// The scene and its frame loop.
//
// One frame (Step): clock -> input -> Start of new components -> Update -> routines -> physics ->
// tweens -> LateUpdate -> destruction -> scene reload (when asked) -> draw. Components made during a
// frame first act in the next one. Objects are destroyed at the end of the frame that asked for it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FrameClock.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/System.h"
#include "engine/WorldContext.h"

namespace engine {

class World {
 public:
  // A template: builds an object tree under `parent` and returns its root.
  using Builder = std::function<GameObject*(World&, Transform* parent)>;
  using SceneBuilder = std::function<void(World&)>;

  World();
  // Destroys every object as a reload would, those kept across reloads too (after the others), so
  // each component gets its OnDisable and OnDestroy; then the systems go. A scene load asked for by
  // a hook meanwhile is refused.
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world being run: the one whose frame, scene load, creation batch, pause, quit or end is
  // under way on this thread, else the most recently made one that is still alive.
  static World* Current();

  FrameClock& time() { return clock_; }
  const FrameClock& time() const { return clock_; }
  RoutineScheduler& routines() { return routines_; }
  // What the game keeps for this world (see WorldContext): untouched by a scene reload, let go
  // of when the world ends, after every object's hooks and the systems.
  WorldContext& context() { return *context_; }
  // The same, held: a worker started by this world keeps it (WorldContext::ThreadBinding).
  const std::shared_ptr<WorldContext>& sharedContext() const { return context_; }

  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  GameObject* Instantiate(const Builder& builder, Transform* parent = nullptr);
  // Copies an object tree: names, tags, layers, activity, local transforms and every component
  // that can be cloned. The copy keeps the original's local values under `parent`.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  void DontDestroyOnLoad(GameObject* object);

  // Creation batches: components added inside one are created (Awake) and enabled when the
  // outermost batch ends, so a template's components can find each other in Awake.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();
  bool inBatch() const { return batchDepth_ > 0; }

  std::vector<GameObject*> RootObjects() const;
  std::vector<GameObject*> AllObjects() const;  // every object not yet freed, in creation order
  GameObject* Find(std::string_view name) const;  // an active object of that name
  GameObject* FindWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (!o || o->destroyPending() || (!includeInactive && !o->activeInHierarchy())) continue;
      if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (!o || o->destroyPending() || (!includeInactive && !o->activeInHierarchy())) continue;
      for (auto* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
  }

  // Scenes by index. LoadScene takes effect at the end of the frame: every object not marked to
  // survive reloads is destroyed, then the scene is built again. The context is untouched.
  // Destruction order, for a reload, Destroy and the world's end alike: trees one after another in
  // the order their roots were made; within a tree parents before children and each object's
  // components in the order they were added, each component getting OnDisable (when it was
  // enabled) and then OnDestroy (when it was created). A tree is freed once all its hooks ran.
  void RegisterScene(int index, SceneBuilder builder);
  void LoadScene(int index);
  void LoadSceneNow(int index);
  int activeSceneIndex() const { return activeScene_; }

  void Step(double realDelta);
  // How long, in real seconds, the world can go without a frame before anything it runs is due by
  // itself: 0 while something moves frame by frame (a component or tween that asked for the next
  // frame, a routine counting frames, a component waiting for its Start, a scene load or a
  // destruction pending); the time to the nearest timed routine otherwise; infinity when only
  // input, another thread or a routine's condition can change it. Read after a Step.
  double SecondsUntilDue() const;
  // Asks for the next frame to come at the frame rate. Whatever moves on its own (a tween, a
  // playing clip, a spinner) asks in every frame it moves; the request lasts one frame.
  void RequestNextFrame() { frameRequested_ = true; }
  void ApplicationPause(bool paused);
  void ApplicationQuit();
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  template <class T>
  T& GetSystem() {
    const size_t id = SystemTypeId<T>();
    if (id < systemById_.size() && systemById_[id] != nullptr) return static_cast<T&>(*systemById_[id]);
    auto system = std::make_unique<T>();
    T& ref = *system;
    if (id >= systemById_.size()) systemById_.resize(id + 1, nullptr);
    systemById_[id] = system.get();
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* FindSystem() {
    const size_t id = SystemTypeId<T>();
    return id < systemById_.size() ? static_cast<T*>(systemById_[id]) : nullptr;
  }

  // Every live component, in the order they were added (entries may be null until closed up).
  const std::vector<Component*>& liveComponents() const { return live_; }

 private:
  friend class GameObject;
  friend class Component;
  void RegisterComponent(Component* c);
  // Keeps the hook lists in step with a component's state: acting (OnEnable ran last), started,
  // and which hooks it turned out not to have.
  void SyncHookLists(Component* c);
  // Calls hook(c) for each component on the list of `kind` created before `limit`, in creation
  // order; a hook may enable, disable or create components, and the walk goes on after the last
  // one it visited.
  template <class Hook>
  void WalkHookList(int kind, uint64_t limit, Hook&& hook);
  void ProcessDestruction();
  void DestroyEverything();  // the world's end: see ~World
  void DestroyNow(GameObject* root);
  GameObject* CloneTree(const GameObject& original, Transform* parent);
  void ForEachComponent(const std::function<void(Component&)>& fn);
  static bool Acting(const Component* c, bool started);
  // A small number per system type, handed out on first use: systems are found by index, since
  // comparing type names on every lookup costs more than the lookups' work.
  static size_t NextSystemTypeId();
  template <class T>
  static size_t SystemTypeId() {
    static const size_t id = NextSystemTypeId();
    return id;
  }

  FrameClock clock_;
  RoutineScheduler routines_{clock_};
  // Freed objects and components leave a null behind; the lists are closed up only once the holes
  // are a good share of them, since closing up costs a walk of the whole list.
  std::vector<std::unique_ptr<GameObject>> objects_;
  size_t freedObjects_ = 0;
  size_t freedComponents_ = 0;
  void CloseUpLists();
  std::vector<Component*> live_;
  // One list per frame hook of the acting components (enabled, on active objects) that still want
  // it: not started yet for Start, not known to lack Update or LateUpdate for the other two. Most
  // live components sit on inactive pooled objects and most acting ones have no frame hooks, so the
  // walks see a few dozen entries instead of thousands.
  static constexpr int kStartList = 0, kUpdateList = 1, kLateUpdateList = 2, kHookLists = 3;
  struct HookEntry {
    uint64_t serial;
    Component* component;
  };
  std::vector<HookEntry> hookLists_[kHookLists];
  uint64_t hookListsVersion_ = 0;  // bumped on every change to a hook list
  uint64_t treesFreed_ = 0;        // bumped each time DestroyNow frees a tree
  uint64_t nextSerial_ = 0;
  std::vector<Ref<Component>> pendingAwake_;
  std::vector<Ref<GameObject>> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  std::map<int, SceneBuilder> scenes_;
  int activeScene_ = -1;
  int pendingScene_ = -1;
  int batchDepth_ = 0;
  bool quitRequested_ = false;
  bool frameRequested_ = false;
  bool tearingDown_ = false;
  std::vector<std::unique_ptr<System>> systems_;
  std::vector<System*> systemById_;  // by SystemTypeId; null where that type has none yet
  std::shared_ptr<WorldContext> context_ = std::make_shared<WorldContext>();
};

}  // namespace engine
