#include "engine/World.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/Renderer2D.h"
#include "engine/Screen.h"
#include "engine/TweenManager.h"

namespace engine {
namespace {
// Live worlds, oldest first; the newest is the current one. A list rather than a chain of
// predecessors, so worlds may end in any order.
std::vector<World*>& LiveWorlds() {
  static std::vector<World*> worlds;
  return worlds;
}

// The world whose frame, scene load, batch, pause, quit or end runs its hooks on this thread, if
// any: those hooks find that world's state even while a newer world is alive.
thread_local World* running = nullptr;

struct Running {
  World* previous;
  explicit Running(World* world) : previous(running) { running = world; }
  ~Running() { running = previous; }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;
};
}  // namespace

World::World() {
  LiveWorlds().push_back(this);
  // Every engine system exists from the first frame, in the order the frame runs them: input
  // before the pointer events built from it. Made lazily, a system nobody had asked for yet (the
  // event system, say) would silently drop the first touches of the game.
  GetSystem<Screen>();
  GetSystem<Input>();
  GetSystem<EventSystem>();
  GetSystem<Physics2D>();
  GetSystem<TweenManager>();
  GetSystem<Renderer2D>();
  GetSystem<Audio>();
}

World::~World() {
  Running self(this);
  DestroyEverything();
  routines_.StopEverything();
  systemById_.clear();
  systems_.clear();
  context_->Clear();
  auto& worlds = LiveWorlds();
  worlds.erase(std::remove(worlds.begin(), worlds.end(), this), worlds.end());
}

void World::DestroyEverything() {
  tearingDown_ = true;
  pendingScene_ = -1;
  // Each pass destroys what is left as a reload would: the scene's objects first, then the ones
  // kept across reloads, which scene objects may still reach from their hooks. The world stays
  // whole meanwhile (systems, clock, the current world), so a hook may find, destroy or even make
  // objects; what it makes goes in a later pass. A hook that makes objects on every pass must not
  // hold the world up forever: after a bound the rest is freed without hooks.
  constexpr int kPasses = 16;
  for (int pass = 0; pass < kPasses; ++pass) {
    const std::vector<GameObject*> roots = RootObjects();
    const bool sceneLeft = std::any_of(roots.begin(), roots.end(), [](GameObject* g) { return !g->dontDestroyOnLoad_; });
    for (auto* root : roots)
      if (!sceneLeft || !root->dontDestroyOnLoad_) Destroy(root);
    if (pendingDestroy_.empty() && pendingComponentDestroy_.empty()) break;
    ProcessDestruction();
  }
  if (objects_.size() > freedObjects_)
    Log::Warning("World teardown: hooks kept making objects; " + std::to_string(objects_.size() - freedObjects_) +
                 " freed without their hooks");
  for (auto& o : objects_)
    if (o) o->transform_.children_.clear();
  objects_.clear();
}

size_t World::NextSystemTypeId() {
  static size_t next = 0;
  return next++;
}

World* World::Current() {
  if (running != nullptr) return running;
  return LiveWorlds().empty() ? nullptr : LiveWorlds().back();
}

void World::RegisterComponent(Component* c) {
  c->liveIndex_ = live_.size();
  c->serial_ = nextSerial_++;
  live_.push_back(c);
}

namespace {
template <class List>
auto FirstAfter(List& list, uint64_t serial) {
  return std::upper_bound(list.begin(), list.end(), serial, [](uint64_t s, const auto& e) { return s < e.serial; });
}
}  // namespace

void World::SyncHookLists(Component* c) {
  const bool acting = c->enabledState_ && !c->destroyed_;
  uint8_t wanted = 0;
  if (acting && !c->started_) wanted |= 1u << kStartList;
  if (acting && (c->defaultHooks_ & Component::kDefaultUpdate) == 0) wanted |= 1u << kUpdateList;
  if (acting && (c->defaultHooks_ & Component::kDefaultLateUpdate) == 0) wanted |= 1u << kLateUpdateList;
  if (wanted == c->hookLists_) return;
  for (int k = 0; k < kHookLists; ++k) {
    const uint8_t bit = static_cast<uint8_t>(1u << k);
    if ((wanted & bit) == (c->hookLists_ & bit)) continue;
    auto& list = hookLists_[k];
    auto at = std::lower_bound(list.begin(), list.end(), c->serial_,
                               [](const HookEntry& e, uint64_t serial) { return e.serial < serial; });
    if (wanted & bit)
      list.insert(at, HookEntry{c->serial_, c});
    else
      list.erase(at);
  }
  c->hookLists_ = wanted;
  ++hookListsVersion_;
}

template <class Hook>
void World::WalkHookList(int kind, uint64_t limit, Hook&& hook) {
  auto& list = hookLists_[kind];
  size_t i = 0;
  while (i < list.size()) {
    const HookEntry entry = list[i];
    if (entry.serial >= limit) break;
    const uint64_t version = hookListsVersion_;
    const uint64_t freed = treesFreed_;
    hook(entry.component);
    // The hook may have changed any list, this one included; go on after the entry just visited.
    // A hook that loaded a scene at once may have freed this very component: its own entry then
    // waits for the next walk, which finds it gone or brings it up to date.
    if (freed == treesFreed_) SyncHookLists(entry.component);
    if (version == hookListsVersion_)
      ++i;
    else
      i = static_cast<size_t>(FirstAfter(list, entry.serial) - list.begin());
  }
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* g = objects_.back().get();
  g->objectIndex_ = objects_.size() - 1;
  if (parent != nullptr) g->transform().SetParent(parent, false);
  return g;
}

void World::EndBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  Running self(this);
  // Creation may start more batches; take the list as it is now and repeat until empty.
  while (!pendingAwake_.empty()) {
    auto pending = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (auto& ref : pending) {
      Component* c = ref.Get();
      if (c == nullptr || c->destroyed_ || c->awoken_ || !c->gameObject().activeInHierarchy()) continue;
      c->awoken_ = true;
      c->Awake();
      if (c->enabled_ && !c->destroyed_ && c->gameObject().activeInHierarchy()) c->SetEnabledState(true);
    }
  }
}

GameObject* World::Instantiate(const Builder& builder, Transform* parent) {
  BeginBatch();
  GameObject* root = builder ? builder(*this, parent) : nullptr;
  EndBatch();
  return root;
}

GameObject* World::CloneTree(const GameObject& original, Transform* parent) {
  // Taken before the copy exists: a copy made under its own original must not copy itself.
  std::vector<Transform*> children = original.transform().children();
  GameObject* copy = CreateGameObject(original.name(), parent);
  copy->tag_ = original.tag_;
  copy->layer_ = original.layer_;
  copy->activeSelf_ = original.activeSelf_;
  copy->RefreshActiveInHierarchy();
  const Transform& src = original.transform();
  copy->transform().localPosition = src.localPosition;
  copy->transform().localEulerAngles = src.localEulerAngles;
  copy->transform().localScale = src.localScale;
  for (const auto& c : original.components()) {
    if (auto clone = c->Clone()) {
      clone->awoken_ = clone->started_ = clone->enabledState_ = clone->destroyed_ = false;
      copy->Attach(std::move(clone));
    }
  }
  for (auto* child : children) CloneTree(child->gameObject(), &copy->transform());
  return copy;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
  BeginBatch();
  GameObject* root = CloneTree(original, parent);
  EndBatch();
  return root;
}

void World::Destroy(GameObject* object) {
  if (object == nullptr || object->destroyPending_) return;
  std::function<void(GameObject&)> mark = [&](GameObject& g) {
    g.destroyPending_ = true;
    for (auto* child : g.transform().children()) mark(child->gameObject());
  };
  mark(*object);
  pendingDestroy_.push_back(Ref<GameObject>(object));
}

void World::Destroy(Component* component) {
  if (component == nullptr || component->destroyed_) return;
  pendingComponentDestroy_.push_back(Ref<Component>(component));
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr) return;
  if (object->transform().parent() != nullptr) object->transform().SetParent(nullptr, true);
  object->dontDestroyOnLoad_ = true;
}

std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (o && o->transform().parent() == nullptr && !o->destroyPending()) roots.push_back(o.get());
  return roots;
}

std::vector<GameObject*> World::AllObjects() const {
  std::vector<GameObject*> all;
  all.reserve(objects_.size() - freedObjects_);
  for (const auto& o : objects_)
    if (o) all.push_back(o.get());
  return all;
}

GameObject* World::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o && !o->destroyPending() && o->activeInHierarchy() && o->name() == name) return o.get();
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o && !o->destroyPending() && o->activeInHierarchy() && o->tag() == tag) return o.get();
  return nullptr;
}

void World::RegisterScene(int index, SceneBuilder builder) { scenes_[index] = std::move(builder); }

void World::LoadScene(int index) { pendingScene_ = index; }

void World::LoadSceneNow(int index) {
  if (tearingDown_) {
    Log::Warning("Scene " + std::to_string(index) + " not loaded: the world is being destroyed");
    return;
  }
  auto it = scenes_.find(index);
  if (it == scenes_.end()) {
    Log::Error("Scene " + std::to_string(index) + " is not registered");
    return;
  }
  Running self(this);
  for (auto* root : RootObjects())
    if (!root->dontDestroyOnLoad_) Destroy(root);
  ProcessDestruction();
  activeScene_ = index;
  BeginBatch();
  it->second(*this);
  EndBatch();
}

void World::ForEachComponent(const std::function<void(Component&)>& fn) {
  size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c != nullptr && !c->destroyed_) fn(*c);
  }
}

// Component::isActiveAndEnabled, spelled out for the frame's hook walks: an entry of a hook list
// is checked again when its turn comes, since an earlier hook may have changed it.
inline bool World::Acting(const Component* c, bool started) {
  return c != nullptr && c->started_ == started && c->enabled_ && c->awoken_ && !c->destroyed_ &&
         c->gameObject_ != nullptr && c->gameObject_->activeInHierarchy_;
}

void World::Step(double realDelta) {
  Running self(this);
  frameRequested_ = false;
  clock_.Advance(realDelta);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnInput(*this);

  // Components created by this frame's hooks wait for the next frame's Start.
  const uint64_t createdBefore = nextSerial_;
  WalkHookList(kStartList, createdBefore, [](Component* c) {
    if (Acting(c, false)) {
      c->started_ = true;
      c->Start();
    }
  });
  WalkHookList(kUpdateList, createdBefore, [](Component* c) {
    if (Acting(c, true)) c->Update();
  });
  routines_.Tick();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPhysics(*this);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnTweens(*this);
  WalkHookList(kLateUpdateList, nextSerial_, [](Component* c) {
    if (Acting(c, true)) c->LateUpdate();
  });
  ProcessDestruction();
  if (pendingScene_ >= 0) {
    int index = pendingScene_;
    pendingScene_ = -1;
    LoadSceneNow(index);
  }
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnDraw(*this);
}

double World::SecondsUntilDue() const {
  if (frameRequested_ || pendingScene_ >= 0 || !hookLists_[kStartList].empty() || !pendingAwake_.empty() ||
      !pendingDestroy_.empty() || !pendingComponentDestroy_.empty())
    return 0;
  for (const auto& system : systems_)
    if (system->WantsNextFrame()) return 0;
  return routines_.SecondsUntilDue();
}

void World::DestroyNow(GameObject* root) {
  // Hooks first for the whole tree, so OnDestroy can still read its children.
  std::vector<GameObject*> tree;
  std::function<void(GameObject&)> collect = [&](GameObject& g) {
    tree.push_back(&g);
    for (auto* child : g.transform().children()) collect(child->gameObject());
  };
  collect(*root);
  for (auto* g : tree) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->destroyed_) continue;
      routines_.StopAll(c);
      c->SetEnabledState(false);
      if (c->awoken_) c->OnDestroy();
      c->destroyed_ = true;
      routines_.StopAll(c);  // OnDestroy may have started one
    }
  }
  for (auto* g : tree)
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnObjectDestroyed(*g);
  // A hook may have moved part of the tree under a surviving object: unlink it there too.
  for (auto* g : tree) g->dying_ = true;
  for (auto* g : tree) {
    Transform* p = g->transform().parent();
    if (g == root || (p != nullptr && !p->gameObject().dying_)) g->transform().DetachFromParent();
  }
  for (auto* g : tree) {
    for (auto& c : g->components_) {
      live_[c->liveIndex_] = nullptr;
      ++freedComponents_;
    }
    g->transform_.children_.clear();
  }
  // Free the objects themselves.
  ++treesFreed_;
  for (auto* g : tree) {
    objects_[g->objectIndex_].reset();
    ++freedObjects_;
  }
}

void World::CloseUpLists() {
  // Keeps creation order: finding by name and the application hooks go in that order.
  if (freedComponents_ > 64 && freedComponents_ * 4 > live_.size()) {
    size_t kept = 0;
    for (auto* c : live_) {
      if (c == nullptr) continue;
      c->liveIndex_ = kept;
      live_[kept++] = c;
    }
    live_.resize(kept);
    freedComponents_ = 0;
  }
  if (freedObjects_ > 64 && freedObjects_ * 4 > objects_.size()) {
    size_t kept = 0;
    for (auto& o : objects_) {
      if (!o) continue;
      o->objectIndex_ = kept;
      objects_[kept++] = std::move(o);
    }
    objects_.resize(kept);
    freedObjects_ = 0;
  }
}

void World::ProcessDestruction() {
  bool any = false;
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    any = true;
    auto components = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (auto& ref : components) {
      Component* c = ref.Get();
      if (c == nullptr || c->destroyed_) continue;
      routines_.StopAll(c);
      c->SetEnabledState(false);
      if (c->awoken_) c->OnDestroy();
      c->destroyed_ = true;
      routines_.StopAll(c);
      live_[c->liveIndex_] = nullptr;
      ++freedComponents_;
      auto& list = c->gameObject().components_;
      list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
    }
    auto objects = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& ref : objects)
      if (GameObject* g = ref.Get()) DestroyNow(g);
  }
  if (any) CloseUpLists();
}

void World::ApplicationPause(bool paused) {
  Running self(this);
  ForEachComponent([paused](Component& c) {
    if (c.awoken_) c.OnApplicationPause(paused);
  });
  // The app may be killed at any moment while in the background: put the settings on disk now.
  if (paused) PlayerPrefs::Save();
}

void World::ApplicationQuit() {
  Running self(this);
  ForEachComponent([](Component& c) {
    if (c.awoken_) c.OnApplicationQuit();
  });
  PlayerPrefs::Save();
  quitRequested_ = true;
}

}  // namespace engine
