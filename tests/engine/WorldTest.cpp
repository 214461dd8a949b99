/*
 * Exercises the object and component life of a World by building small scenes, running frames and
 * comparing the hooks that fired with an exact expected sequence. Recorder components append
 * "name:Hook" lines to one log shared through the fixture, and taking the log also empties it, so
 * an expectation covers just the hooks since the previous take. Frames come from a headless loop,
 * while small helper components act from inside Awake, Update or OnDestroy to change the world in
 * the middle of a walk. Creation order matters throughout, because the expected sequences follow
 * it.
 */
#include "engine/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/HookRecorder.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessLoop.h"

using namespace engine;
using testutil::HookLog;
using testutil::HookRecorder;

namespace {

// Members are destroyed in reverse order, so the loop goes before the world it was built on, and
// the log goes last.
struct WorldFixture : ::testing::Test {
  HookLog log;  // outlives the world, whose end still runs the recorders' hooks
  World world;
  platform::HeadlessLoop loop{world};

  // Returns the recorder, not the object; callers reach the object through gameObject(). Outside a
  // batch, Awake and OnEnable are already in the log when this returns, so tests that don't check
  // them call Take() first.
  HookRecorder* Make(const std::string& name, Transform* parent = nullptr) {
    return world.CreateGameObject(name, parent)->AddComponent<HookRecorder>(&log);
  }
  // The hooks recorded since the last call.
  HookLog Take() {
    HookLog out;
    // Swapping empties the log but leaves it at the same address, which the recorders still hold.
    out.swap(log);
    return out;
  }
};

// Finds its partner in Awake: only works when both were created in one batch.
class Partner : public Component {
 public:
  std::string partnerName;
  bool foundInAwake = false;

 protected:
  void Awake() override {
    // The lookup gives null when the partner isn't created yet, and the recorder check also needs
    // the partner's components to be attached by now.
    GameObject* other = world().Find(partnerName);
    foundInAwake = other != nullptr && other->GetComponent<HookRecorder>() != nullptr;
  }
};

// Adds a recorder to a new object during its first Update.
class Spawner : public Component {
 public:
  HookLog* log = nullptr;

 protected:
  void Update() override {
    if (spawned_) return;
    // Set before the creation, so later Updates return early and exactly one object is made.
    spawned_ = true;
    world().CreateGameObject("spawned")->AddComponent<HookRecorder>(log);
  }

 private:
  bool spawned_ = false;
};

// In its Update, runs whatever the test gave it, once.
class OnceInUpdate : public Component {
 public:
  std::function<void()> action;

 protected:
  void Update() override {
    // The exchange clears the member first and runs the function from a temporary. The action may
    // therefore free this very component: the running closure lives on the stack, not in the
    // object being destroyed.
    if (action) std::exchange(action, nullptr)();
  }
};

class Receiver : public Component {
 public:
  std::vector<std::string> got;
  bool OnMessage(std::string_view message, const MessageArg& arg) override {
    if (message != "SetPositionIndex") return false;
    // std::get throws if the argument holds another type, so senders of this message must pass a
    // std::string.
    got.push_back(std::get<std::string>(arg));
    return true;
  }
};

}  // namespace

TEST_F(WorldFixture, HooksRunInLifecycleOrder) {
  Make("a");
  // No frame has run yet: Awake and OnEnable fire during creation, while Start waits for the first
  // frame.
  EXPECT_EQ(Take(), (HookLog{"a:Awake", "a:OnEnable"}));
  loop.RunFrames(2);
  EXPECT_EQ(Take(), (HookLog{"a:Start", "a:Update", "a:LateUpdate", "a:Update", "a:LateUpdate"}));
  world.ApplicationPause(true);
  world.ApplicationPause(false);
  world.ApplicationQuit();
  EXPECT_EQ(Take(), (HookLog{"a:Pause", "a:Resume", "a:Quit"}));
  EXPECT_TRUE(world.quitRequested());
  // Destroy only marks the object. The step below still gives it a full Update and LateUpdate
  // before OnDisable and OnDestroy.
  world.Destroy(world.Find("a"));
  world.Step(platform::HeadlessLoop::kFrameSeconds);  // the loop itself stops once quit was asked
  EXPECT_EQ(Take(), (HookLog{"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(WorldFixture, SceneBuildAwakensEverythingAtItsEndAndStartsInTheNextFrame) {
  Partner* partner = nullptr;
  world.RegisterScene(0, [&](World& w) {
    partner = w.CreateGameObject("first")->AddComponent<Partner>();
    // Setting the name after AddComponent is early enough only because Awake is held back until
    // the build ends; outside a batch, Awake would already have searched for an empty name.
    partner->partnerName = "second";
    Make("second");
    EXPECT_TRUE(log.empty());  // nothing is created before the build is complete
  });
  world.LoadSceneNow(0);
  // "first" is created before "second", so its Awake can find the partner only if the whole scene
  // existed before the first Awake ran.
  EXPECT_TRUE(partner->foundInAwake);
  EXPECT_EQ(Take(), (HookLog{"second:Awake", "second:OnEnable"}));
  loop.RunFrames(1);
  EXPECT_EQ(Take(), (HookLog{"second:Start", "second:Update", "second:LateUpdate"}));
}

TEST_F(WorldFixture, ComponentsMadeDuringAFrameStartInTheNext) {
  world.CreateGameObject("spawner")->AddComponent<Spawner>()->log = &log;
  loop.RunFrames(1);
  // The new recorder gets no Update in the frame that created it, although the Update walk was
  // still under way.
  EXPECT_EQ(Take(), (HookLog{"spawned:Awake", "spawned:OnEnable"}));
  loop.RunFrames(1);
  EXPECT_EQ(Take(), (HookLog{"spawned:Start", "spawned:Update", "spawned:LateUpdate"}));
}

TEST_F(WorldFixture, InactiveObjectsAndDisabledComponentsWaitForTheirTurn) {
  GameObject* g = world.CreateGameObject("g");
  // Must come before AddComponent: on an active object the recorder would awaken at once.
  g->SetActive(false);
  g->AddComponent<HookRecorder>(&log);
  loop.RunFrames(1);
  EXPECT_TRUE(Take().empty());
  g->SetActive(true);
  EXPECT_EQ(Take(), (HookLog{"g:Awake", "g:OnEnable"}));

  auto* off = Make("off");
  off->SetEnabled(false);
  // Drops the Awake, OnEnable and OnDisable that creating and switching off "off" produced.
  Take();
  loop.RunFrames(2);
  EXPECT_EQ(Take(), (HookLog{"g:Start", "g:Update", "g:LateUpdate", "g:Update", "g:LateUpdate"}));
  off->SetEnabled(true);
  off->SetEnabled(true);  // no second OnEnable
  loop.RunFrames(1);
  // "off" was awakened earlier but never started, so its Start comes now, after OnEnable. Both
  // Updates run before the first LateUpdate, each pass in creation order.
  EXPECT_EQ(Take(), (HookLog{"off:OnEnable", "off:Start", "g:Update", "off:Update", "g:LateUpdate",
                             "off:LateUpdate"}));
}

TEST_F(WorldFixture, ChangesMadeByAnUpdateTakeEffectAtTheirPlaceInTheSameFrame) {
  // Creation order: early, toggler, late, victim, tail.
  auto* early = Make("early");
  auto* toggler = world.CreateGameObject("toggler")->AddComponent<OnceInUpdate>();
  auto* late = Make("late");
  auto* victim = Make("victim");
  Make("tail");
  // A frame without an action gets the Start hooks out of the way, so the frame under test shows
  // only the effects of the changes.
  loop.RunFrames(1);
  late->SetEnabled(false);
  Take();
  toggler->action = [&] {
    early->SetEnabled(false);  // already passed: the walk must not skip the next one for it
    late->SetEnabled(true);    // still ahead: updated in this frame
    victim->gameObject().SetActive(false);
  };
  loop.RunFrames(1);
  // The three hooks after early:Update fire immediately, inside the toggler's Update. The walk
  // then goes on with late, passes over victim and reaches tail. The LateUpdate pass sees the new
  // state, so early has no entry there even though it was updated.
  EXPECT_EQ(Take(), (HookLog{"early:Update", "early:OnDisable", "late:OnEnable", "victim:OnDisable", "late:Update",
                             "tail:Update", "late:LateUpdate", "tail:LateUpdate"}));
}

TEST_F(WorldFixture, AnUpdateThatLoadsASceneAtOnceFreesItselfSafely) {
  world.RegisterScene(0, [&](World& w) { w.CreateGameObject("fresh")->AddComponent<HookRecorder>(&log); });
  auto* loader = world.CreateGameObject("loader")->AddComponent<OnceInUpdate>();
  Make("after");
  loop.RunFrames(1);
  Take();
  World* w = &world;
  loader->action = [w] { w->LoadSceneNow(0); };  // frees the loader while its Update runs
  loop.RunFrames(2);
  const HookLog got = Take();
  // "after" follows the loader in creation order, so the walk must stop short of it once the load
  // has removed it. Counting entries, instead of comparing the whole log, leaves open in which of
  // the two frames "fresh" starts.
  EXPECT_EQ(std::count(got.begin(), got.end(), "after:Update"), 0);
  EXPECT_EQ(std::count(got.begin(), got.end(), "fresh:Start"), 1);
  EXPECT_EQ(world.Find("loader"), nullptr);
}

TEST_F(WorldFixture, SetActivePropagatesToChildrenThatAreActiveThemselves) {
  auto* parent = Make("parent");
  auto* child = Make("child", &parent->transform());
  auto* sleeper = Make("sleeper", &parent->transform());
  Make("grandchild", &child->transform());
  // Switched off by itself, so the parent's later changes must neither log a hook for it nor wake
  // it.
  sleeper->gameObject().SetActive(false);
  Take();
  parent->gameObject().SetActive(false);
  // Parents come before their children, and sleeper is absent because it was already off.
  EXPECT_EQ(Take(), (HookLog{"parent:OnDisable", "child:OnDisable", "grandchild:OnDisable"}));
  EXPECT_FALSE(child->gameObject().activeInHierarchy());
  // The child's own flag is untouched by the parent's; that is how it knows to come back when the
  // parent does.
  EXPECT_TRUE(child->gameObject().activeSelf());
  EXPECT_FALSE(child->isActiveAndEnabled());
  loop.RunFrames(1);
  EXPECT_TRUE(Take().empty());
  parent->gameObject().SetActive(true);
  EXPECT_EQ(Take(), (HookLog{"parent:OnEnable", "child:OnEnable", "grandchild:OnEnable"}));
  EXPECT_FALSE(sleeper->gameObject().activeInHierarchy());
  // Moving an active object under an inactive parent switches it off too.
  child->transform().SetParent(&sleeper->transform());
  EXPECT_EQ(Take(), (HookLog{"child:OnDisable", "grandchild:OnDisable"}));
}

TEST_F(WorldFixture, ObjectActivatedInsideABatchIsAwakenedAtTheBatchEnd) {
  // A pooled object made inactive outside any batch, switched on by a template's builder.
  GameObject* pooled = world.CreateGameObject("pooled");
  pooled->SetActive(false);
  pooled->AddComponent<HookRecorder>(&log);
  world.Instantiate([&](World& w, Transform* parent) {
    // Outside a batch this call would awaken the recorder at once; here it has to queue until the
    // builder returns, which the empty log confirms.
    pooled->SetActive(true);
    EXPECT_TRUE(log.empty());
    return w.CreateGameObject("root", parent);
  });
  EXPECT_EQ(Take(), (HookLog{"pooled:Awake", "pooled:OnEnable"}));
  loop.RunFrames(1);
  EXPECT_EQ(Take(), (HookLog{"pooled:Start", "pooled:Update", "pooled:LateUpdate"}));
}

TEST_F(WorldFixture, InstantiateFromABuilderAwakensTheWholeTemplateTogether) {
  Partner* partner = nullptr;
  GameObject* root = world.Instantiate([&](World& w, Transform* parent) {
    GameObject* r = w.CreateGameObject("piece", parent);
    partner = r->AddComponent<Partner>();
    // As in a scene build, the name may be set after AddComponent because Awake waits for the
    // builder to finish, by which time "cell" and its recorder exist.
    partner->partnerName = "cell";
    w.CreateGameObject("cell", &r->transform())->AddComponent<HookRecorder>(&log);
    return r;
  });
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(partner->foundInAwake);
  EXPECT_EQ(root->transform().childCount(), 1);
}

TEST_F(WorldFixture, InstantiateCopiesATreeWithItsCloneableComponents) {
  auto* original = Make("piece");
  GameObject& g = original->gameObject();
  g.SetTag("Shape");
  g.SetLayer("UI");
  g.transform().localPosition = {1, 2, 0};
  g.transform().localEulerAngles = {0, 0, 90};
  g.transform().localScale = {2, 2, 1};
  g.AddComponent<Receiver>();  // cannot be copied: left out
  auto* cell = Make("cell", &g.transform());
  cell->transform().localPosition = {0.5f, 0, 0};
  auto* hidden = Make("hidden", &g.transform());
  hidden->gameObject().SetActive(false);
  // Lets the original start, so that any Start logged for "piece" later can only come from the
  // copy.
  loop.RunFrames(1);
  Take();

  GameObject* holder = world.CreateGameObject("holder");
  // The offset shows that local values are copied as they are: the copy keeps localPosition (1, 2,
  // 0) under a holder at x = 10, with no correction to hold its world place.
  holder->transform().localPosition = {10, 0, 0};
  GameObject* copy = world.Instantiate(g, &holder->transform());
  ASSERT_NE(copy, &g);
  // The copy of "hidden" is inactive too, so it has no Awake here.
  EXPECT_EQ(Take(), (HookLog{"piece:Awake", "piece:OnEnable", "cell:Awake", "cell:OnEnable"}));
  EXPECT_EQ(copy->name(), "piece");
  EXPECT_EQ(copy->tag(), "Shape");
  EXPECT_EQ(copy->layer(), "UI");
  EXPECT_EQ(copy->transform().localPosition, Vec3(1, 2, 0));
  EXPECT_EQ(copy->transform().localEulerAngles.z, 90);
  EXPECT_EQ(copy->transform().parent(), &holder->transform());
  EXPECT_EQ(copy->GetComponent<Receiver>(), nullptr);
  ASSERT_NE(copy->GetComponent<HookRecorder>(), nullptr);
  EXPECT_NE(copy->GetComponent<HookRecorder>(), original);
  ASSERT_EQ(copy->transform().childCount(), 2);
  EXPECT_EQ(copy->transform().GetChild(0)->localPosition, Vec3(0.5f, 0, 0));
  EXPECT_FALSE(copy->transform().GetChild(1)->gameObject().activeSelf());
  loop.RunFrames(1);
  HookLog frame = Take();
  EXPECT_EQ(frame[0], "piece:Start");  // the copy starts afresh
  EXPECT_EQ(std::count(frame.begin(), frame.end(), "piece:Start"), 1);
}

TEST_F(WorldFixture, InstantiateUnderTheOriginalItselfCopiesOnlyWhatWasThere) {
  auto* original = Make("ghost");
  Make("cell", &original->transform());
  // The copy becomes a child of the tree being copied. The original goes from one child to two,
  // while the copy has only "cell"; a walk that also saw the new child would copy the copy.
  GameObject* copy = world.Instantiate(original->gameObject(), &original->transform());
  EXPECT_EQ(original->transform().childCount(), 2);
  EXPECT_EQ(copy->transform().childCount(), 1);
}

TEST_F(WorldFixture, DestroyingAParentDestroysItsChildrenAtTheEndOfTheFrame) {
  auto* parent = Make("parent");
  auto* child = Make("child", &parent->transform());
  GameObject* other = world.CreateGameObject("other");
  // Refs turn false once their target is gone, so they can be tested after the frame, when the raw
  // pointers parent and child must no longer be used.
  Ref<GameObject> parentRef = &parent->gameObject();
  Ref<GameObject> childRef = &child->gameObject();
  Ref<HookRecorder> childComp = child;
  loop.RunFrames(1);
  // Without this, the last Update and LateUpdate of the marked objects would come before the
  // destruction hooks.
  for (auto* r : {parent, child}) r->recordUpdates = false;
  Take();
  world.Destroy(&parent->gameObject());
  // The mark reaches the children at once, though their hooks wait for the end of the frame.
  EXPECT_TRUE(child->gameObject().destroyPending());
  EXPECT_EQ(world.RootObjects().size(), 1u);  // pending objects are no longer listed
  loop.RunFrames(1);
  EXPECT_EQ(Take(), (HookLog{"parent:OnDisable", "parent:OnDestroy", "child:OnDisable", "child:OnDestroy"}));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(childComp);
  EXPECT_EQ(world.AllObjects().size(), 1u);
  EXPECT_EQ(world.AllObjects()[0], other);
}

TEST_F(WorldFixture, ManyDestructionsKeepOrderAndTheRightObjectsAfterTheListsCloseUp) {
  std::vector<HookRecorder*> made;
  for (int i = 0; i < 200; ++i) made.push_back(Make("o" + std::to_string(i)));
  loop.RunFrames(1);
  // Removes the 100 even objects. Their entries in made dangle after the next frame, so only odd
  // indices are used from here on.
  for (int i = 0; i < 200; i += 2) world.Destroy(&made[i]->gameObject());
  loop.RunFrames(1);
  // Survivors sit in new slots now: destroy one object and one component through them.
  world.Destroy(&made[101]->gameObject());
  // Destroys the component alone: "o199" stays in the object list but drops out of the pause
  // hooks.
  world.Destroy(made[199]);
  loop.RunFrames(1);
  Take();

  std::vector<std::string> names;
  for (GameObject* g : world.AllObjects()) names.push_back(g->name());
  std::vector<std::string> expected;
  for (int i = 1; i < 200; i += 2)
    if (i != 101) expected.push_back("o" + std::to_string(i));
  // 99 names remain: the 100 odd ones without o101, still in creation order.
  EXPECT_EQ(names, expected);
  EXPECT_EQ(world.Find("o103"), &made[103]->gameObject());
  EXPECT_EQ(world.Find("o101"), nullptr);

  // Every remaining component still gets the application hooks, in creation order.
  world.ApplicationPause(true);
  HookLog paused = Take();
  // The last name is o199, so removing it leaves the 98 objects that still have a recorder.
  expected.pop_back();  // o199 lost its recorder
  ASSERT_EQ(paused.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(paused[i], expected[i] + ":Pause");
}

namespace {
// Moves a child elsewhere while its parent is being destroyed.
class Rehome : public Component {
 public:
  Transform* child = nullptr;
  Transform* target = nullptr;

 protected:
  // Relies on the parent's OnDestroy running before the child is freed, as parents are torn down
  // first.
  void OnDestroy() override { child->SetParent(target); }
};
}  // namespace

TEST_F(WorldFixture, AChildMovedAwayDuringDestructionLeavesNoDanglingLink) {
  GameObject* parent = world.CreateGameObject("parent");
  GameObject* child = world.CreateGameObject("child", &parent->transform());
  GameObject* keeper = world.CreateGameObject("keeper");
  auto* rehome = parent->AddComponent<Rehome>();
  rehome->child = &child->transform();
  rehome->target = &keeper->transform();
  world.Destroy(parent);
  loop.RunFrames(1);
  // Moving doesn't rescue the child: it was marked along with its parent, so it still dies in this
  // frame and has to unlink itself from keeper, its new parent.
  EXPECT_EQ(keeper->transform().childCount(), 0);
  EXPECT_EQ(world.AllObjects().size(), 1u);
}

TEST_F(WorldFixture, DestroyingAComponentKeepsItsObject) {
  auto* rec = Make("g");
  auto* receiver = rec->gameObject().AddComponent<Receiver>();
  loop.RunFrames(1);
  rec->recordUpdates = false;
  Take();
  world.Destroy(rec);
  loop.RunFrames(1);
  EXPECT_EQ(Take(), (HookLog{"g:OnDisable", "g:OnDestroy"}));
  EXPECT_EQ(receiver->gameObject().GetComponent<HookRecorder>(), nullptr);
  EXPECT_EQ(receiver->gameObject().components().size(), 1u);
}

TEST_F(WorldFixture, MessagesByNameReachReceiversAndAMissingReceiverIsAnError) {
  GameObject* g = world.CreateGameObject("cell");
  auto* receiver = g->AddComponent<Receiver>();
  // The explicit std::string matters, since the receiver reads the argument as exactly that type.
  EXPECT_TRUE(g->SendMessage("SetPositionIndex", std::string("3")));
  EXPECT_EQ(receiver->got, std::vector<std::string>{"3"});
  std::vector<std::string> errors;
  Log::SetEchoToStderr(false);
  // The listener holds a reference to the local vector, so it must be removed before the test
  // ends.
  int id = Log::AddListener([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Error) errors.push_back(line);
  });
  // The object does have a receiver, but its OnMessage returns false for this name, which counts
  // as nobody having handled the message.
  EXPECT_FALSE(g->SendMessage("DestroyEffect", 0));
  Log::RemoveListener(id);
  Log::SetEchoToStderr(true);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("DestroyEffect"), std::string::npos);
}

TEST_F(WorldFixture, FindByNameAndTagSkipsInactiveAndDestroyedObjects) {
  GameObject* a = world.CreateGameObject("Board");
  a->SetTag("Grid");
  GameObject* b = world.CreateGameObject("Board");
  b->SetTag("Grid");
  EXPECT_TRUE(a->CompareTag("Grid"));
  EXPECT_EQ(world.FindWithTag("Grid"), a);
  a->SetActive(false);
  EXPECT_EQ(world.FindWithTag("Grid"), b);
  EXPECT_EQ(world.Find("Board"), b);
  // No frame is run after this: a marked object must be hidden from searches straight away.
  world.Destroy(b);
  EXPECT_EQ(world.Find("Board"), nullptr);
  EXPECT_EQ(world.FindWithTag("Untagged"), nullptr);
}

TEST_F(WorldFixture, LoadSceneIsDeferredAndKeepsObjectsMarkedToSurvive) {
  int builds = 0;
  world.RegisterScene(0, [&](World&) {
    ++builds;
    Make("scene");
  });
  world.LoadSceneNow(0);
  auto* survivor = Make("survivor");
  GameObject* holder = world.CreateGameObject("holder");
  // Placed under an object that won't survive, so DontDestroyOnLoad has to detach it or it would
  // be lost together with holder.
  survivor->transform().SetParent(&holder->transform());
  world.DontDestroyOnLoad(&survivor->gameObject());
  EXPECT_EQ(survivor->transform().parent(), nullptr);  // survivors live at the root
  loop.RunFrames(1);
  // Silences the recorders that exist now. The one made by the second build is new and still
  // records its updates, which the last expectation relies on.
  for (auto* r : world.FindObjectsOfType<HookRecorder>()) r->recordUpdates = false;
  Take();
  world.LoadScene(0);
  EXPECT_NE(world.Find("scene"), nullptr);  // nothing happens before the end of the frame
  loop.RunFrames(1);
  EXPECT_EQ(builds, 2);
  // The old scene is torn down completely before the new one awakens, and the survivor logs
  // nothing.
  EXPECT_EQ(Take(), (HookLog{"scene:OnDisable", "scene:OnDestroy", "scene:Awake", "scene:OnEnable"}));
  EXPECT_EQ(world.Find("holder"), nullptr);
  EXPECT_EQ(world.Find("survivor"), &survivor->gameObject());
  EXPECT_EQ(world.activeSceneIndex(), 0);
  loop.RunFrames(1);
  // The survivor does not start again.
  EXPECT_EQ(Take(), (HookLog{"scene:Start", "scene:Update", "scene:LateUpdate"}));
}

TEST_F(WorldFixture, LoadingAnUnknownSceneIsAnErrorAndDestroysNothing) {
  Make("kept");
  Log::SetEchoToStderr(false);
  // The counter is not reset between tests, so the check compares against its value before the
  // call.
  int errors = Log::ErrorCount();
  world.LoadScene(7);
  loop.RunFrames(1);
  Log::SetEchoToStderr(true);
  EXPECT_EQ(Log::ErrorCount(), errors + 1);
  EXPECT_NE(world.Find("kept"), nullptr);
}

// A plain TEST, because the fixture's own world would already be the current one and the first
// check expects none.
TEST(WorldCurrentTest, CurrentIsTheNewestWorldStillAlive) {
  EXPECT_EQ(World::Current(), nullptr);
  auto a = std::make_unique<World>();
  auto b = std::make_unique<World>();
  EXPECT_EQ(World::Current(), b.get());
  a.reset();  // an older world ending does not disturb the current one
  EXPECT_EQ(World::Current(), b.get());
  // The older world is already gone, so nothing is left to fall back to and the result is null.
  b.reset();
  EXPECT_EQ(World::Current(), nullptr);
  World c;
  EXPECT_EQ(World::Current(), &c);
}
