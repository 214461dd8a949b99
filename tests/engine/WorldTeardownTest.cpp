// The end of a world: every component still alive gets OnDisable and OnDestroy, as on a scene
// reload, so whatever it subscribed to outside the world is given back; hooks that reach into the
// world meanwhile find it whole.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/HookRecorder.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/headless/HeadlessLoop.h"

using namespace engine;
using testutil::HookLog;
using testutil::HookRecorder;

namespace {

// Runs what the test gave it in its OnDisable and OnDestroy.
class TeardownProbe : public Component {
 public:
  std::function<void(World&)> onDisable, onDestroy;

 protected:
  void OnDisable() override {
    if (onDisable) onDisable(world());
  }
  void OnDestroy() override {
    if (onDestroy) onDestroy(world());
  }
};

struct WorldTeardown : ::testing::Test {
  HookLog log;
  std::optional<World> world{std::in_place};
  std::optional<platform::HeadlessLoop> loop{std::in_place, *world};

  HookRecorder* Make(const std::string& name, Transform* parent = nullptr) {
    auto* r = world->CreateGameObject(name, parent)->AddComponent<HookRecorder>(&log);
    r->recordUpdates = false;
    return r;
  }
  // Runs a frame, forgets the hooks so far, ends the world and returns the hooks of its end.
  HookLog EndWorld() {
    loop->RunFrames(1);
    log.clear();
    loop.reset();
    world.reset();
    return log;
  }
};

TEST_F(WorldTeardown, DisablesThenDestroysEverythingAndTheKeptObjectsLast) {
  world->DontDestroyOnLoad(&Make("kept")->gameObject());  // made first, still ends last
  auto* parent = Make("parent");
  Make("child", &parent->transform());
  Make("disabled")->SetEnabled(false);  // created, never enabled: no OnDisable
  Make("napping");
  GameObject* sleeper = world->CreateGameObject("sleeper");
  sleeper->SetActive(false);
  sleeper->AddComponent<HookRecorder>(&log);  // never created: no hooks at all
  loop->RunFrames(1);
  world->Find("napping")->SetActive(false);
  EXPECT_EQ(EndWorld(), (HookLog{"parent:OnDisable", "parent:OnDestroy", "child:OnDisable", "child:OnDestroy",
                                 "disabled:OnDestroy", "napping:OnDestroy", "kept:OnDisable", "kept:OnDestroy"}));
}

TEST_F(WorldTeardown, ASceneReloadEndsTheSceneObjectsTheSameWayAndKeepsTheOthers) {
  int builds = 0;
  world->RegisterScene(0, [&](World&) {
    auto* parent = Make("parent" + std::to_string(++builds));
    Make("child" + std::to_string(builds), &parent->transform());
  });
  world->LoadSceneNow(0);
  world->DontDestroyOnLoad(&Make("kept")->gameObject());
  loop->RunFrames(1);
  log.clear();
  world->LoadScene(0);
  loop->RunFrames(1);
  EXPECT_EQ(log, (HookLog{"parent1:OnDisable", "parent1:OnDestroy", "child1:OnDisable", "child1:OnDestroy",
                          "parent2:Awake", "parent2:OnEnable", "child2:Awake", "child2:OnEnable"}));
}

// Hooks that reach into the world while it ends: each case's probe object runs `hook` in its
// OnDisable or OnDestroy, beside a recorder "other" made after it and a recorder "kept" that
// survives reloads.
struct HookCase {
  const char* name;
  bool inOnDestroy;
  std::function<void(World&, HookLog&)> hook;
  HookLog expected;
};

std::string Found(World& w, const char* name) {
  return std::string(name) + (w.Find(name) != nullptr ? " found" : " not found");
}

TEST_F(WorldTeardown, HooksThatReachIntoTheWorldFindItWhole) {
  const HookLog othersEnd = {"other:OnDisable", "other:OnDestroy", "kept:OnDisable", "kept:OnDestroy"};
  const std::vector<HookCase> cases = {
      {"finds what is not ending yet",
       false,
       [](World& w, HookLog& out) {
         for (const char* name : {"kept", "other", "probe"}) out.push_back(Found(w, name));
       },
       {"kept found", "other not found", "probe not found", "other:OnDisable", "other:OnDestroy", "kept:OnDisable",
        "kept:OnDestroy"}},
      {"destroys an object kept across reloads",
       true,
       [](World& w, HookLog& out) {
         w.Destroy(w.Find("kept"));
         out.push_back(Found(w, "kept"));
       },
       {"kept not found", "other:OnDisable", "other:OnDestroy", "kept:OnDisable", "kept:OnDestroy"}},
      {"makes a new object, which is ended in turn before the kept ones",
       true,
       [](World& w, HookLog& out) {
         w.CreateGameObject("late")->AddComponent<HookRecorder>(&out)->recordUpdates = false;
       },
       {"late:Awake", "late:OnEnable", "other:OnDisable", "other:OnDestroy", "late:OnDisable", "late:OnDestroy",
        "kept:OnDisable", "kept:OnDestroy"}},
      {"loads a scene at once, which is refused", false, [](World& w, HookLog&) { w.LoadSceneNow(0); }, othersEnd},
  };
  Log::SetEchoToStderr(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    world.emplace();
    loop.emplace(*world);
    world->RegisterScene(0, [this](World&) { Make("rebuilt"); });
    auto* probe = world->CreateGameObject("probe")->AddComponent<TeardownProbe>();
    auto hook = [&c, this](World& w) { c.hook(w, log); };
    (c.inOnDestroy ? probe->onDestroy : probe->onDisable) = hook;
    Make("other");
    world->DontDestroyOnLoad(&Make("kept")->gameObject());
    EXPECT_EQ(EndWorld(), c.expected);
  }
  Log::SetEchoToStderr(true);
}

TEST_F(WorldTeardown, AHookThatMakesObjectsOnEveryPassDoesNotHoldTheEndUpForever) {
  int made = 0;
  std::function<void(World&)> again = [&](World& w) {
    ++made;
    w.CreateGameObject("again")->AddComponent<TeardownProbe>()->onDestroy = again;
  };
  world->CreateGameObject("seed")->AddComponent<TeardownProbe>()->onDestroy = again;
  std::vector<std::string> warnings;
  const int listener = Log::AddListener([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Warning) warnings.push_back(line);
  });
  Log::SetEchoToStderr(false);
  EndWorld();
  Log::SetEchoToStderr(true);
  Log::RemoveListener(listener);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("freed without their hooks"), std::string::npos);
  EXPECT_GT(made, 0);
  EXPECT_LT(made, 100);
}

}  // namespace
