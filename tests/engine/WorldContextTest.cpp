/*
 * Checks the per-world store that keeps one slot for each type. A slot is made by the first
 * request for it, is reached through its world or through the current world, and goes when that
 * world ends unless someone shares it. Several tests keep two worlds alive at once, to show that
 * slots, random numbers and component hooks stay with the world they belong to.
 */
#include "engine/WorldContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace {

struct Counter {
  int value = 0;
};

// Writes its name to a shared log when it goes, to see the order slots are let go in.
std::vector<std::string>* goneLog = nullptr;
struct First {
  ~First() {
    // The log is set only while one test runs; without the check, a slot let go at another time
    // would write through a null pointer.
    if (goneLog) goneLog->push_back("first");
  }
};
struct Second {
  ~Second() {
    if (goneLog) goneLog->push_back("second");
  }
};

TEST(WorldContext, MakesASlotOnFirstUseAndKeepsItForTheWorld) {
  engine::World world;
  EXPECT_EQ(world.context().Find<Counter>(), nullptr);
  world.context().Get<Counter>().value = 3;
  EXPECT_EQ(engine::WorldContext::Current().Get<Counter>().value, 3);
  ASSERT_NE(world.context().Find<Counter>(), nullptr);
  world.LoadSceneNow(0);  // no scene registered: a reload leaves the context alone all the same
  EXPECT_EQ(world.context().Get<Counter>().value, 3);
}

TEST(WorldContext, AFreshWorldStartsCleanAndTheOlderOneComesBackWhenItEnds) {
  engine::World outer;
  outer.context().Get<Counter>().value = 5;
  {
    engine::World inner;
    // Making the inner world made it current, so this request creates a new slot at 0 and does not
    // see the outer 5.
    EXPECT_EQ(engine::WorldContext::Current().Get<Counter>().value, 0);
    engine::WorldContext::Current().Get<Counter>().value = 9;
  }
  EXPECT_EQ(engine::WorldContext::Current().Get<Counter>().value, 5);
}

TEST(WorldContext, LetsGoOfSlotsNewestFirstWhenTheWorldEnds) {
  std::vector<std::string> log;
  goneLog = &log;
  {
    engine::World world;
    world.context().Get<First>();
    world.context().Get<Second>();
  }
  // Cleared only after the world's scope has closed, since the destructors write to the log as the
  // slots go.
  goneLog = nullptr;
  EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
}

TEST(WorldContext, ASharedSlotOutlivesItsWorld) {
  std::shared_ptr<Counter> held;
  {
    engine::World world;
    held = world.context().Share<Counter>();
    held->value = 4;
  }
  EXPECT_EQ(held->value, 4);
  // The world's own reference is gone, which leaves the test as the sole owner.
  EXPECT_EQ(held.use_count(), 1);
}

TEST(WorldContext, EachWorldHasItsOwnRandomNumbers) {
  auto draws = [] {
    std::vector<int> out;
    for (int i = 0; i < 20; ++i) out.push_back(engine::Random::Range(0, 1000));
    return out;
  };
  engine::World first;
  engine::Random::Seed(77);
  const std::vector<int> firstDraws = draws();
  // Rewinds the first world's sequence before the second world exists, so the last draws match
  // only if nothing in between touched it.
  engine::Random::Seed(77);
  {
    // A world made meanwhile neither takes the first world's seed nor moves its numbers on.
    engine::World second;
    engine::Random::Seed(78);
    EXPECT_NE(draws(), firstDraws);
  }
  EXPECT_EQ(engine::Random::seed(), 77u);
  EXPECT_EQ(draws(), firstDraws);
}

}  // namespace

namespace {

// Counts, in the context of the world it finds current, the hooks it got.
class ContextCounter : public engine::Component {
 protected:
  // Updates add 1 and the destroy hook adds 100, so one total tells which hooks ran: two steps and
  // the end make 102.
  void Update() override { ++engine::WorldContext::Current().Get<Counter>().value; }
  void OnDestroy() override { engine::WorldContext::Current().Get<Counter>().value += 100; }
};

TEST(WorldContext, AWorldsOwnHooksFindItsContextWhileANewerWorldIsAlive) {
  // Held by pointer so that the older world can be ended while the newer one lives on, the reverse
  // of scope order.
  auto older = std::make_unique<engine::World>();
  older->CreateGameObject("counter")->AddComponent<ContextCounter>();
  engine::World newer;
  older->Step(1.0 / 60);
  older->Step(1.0 / 60);
  EXPECT_EQ(older->context().Get<Counter>().value, 2);
  EXPECT_EQ(newer.context().Get<Counter>().value, 0);
  // Shared before the world ends, because its context can no longer be asked for the count
  // afterwards.
  std::shared_ptr<Counter> olderCount = older->context().Share<Counter>();
  older.reset();
  EXPECT_EQ(olderCount->value, 102) << "its end ran in its own context";
  EXPECT_EQ(newer.context().Get<Counter>().value, 0);
  EXPECT_EQ(engine::World::Current(), &newer);
}

}  // namespace
