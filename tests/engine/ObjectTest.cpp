/*
 * Checks that a Ref does not keep its object alive and reads as null once it is gone, for plain
 * objects and for those a World destroys.
 */
#include "engine/Object.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/World.h"
#include "platform/headless/HeadlessLoop.h"

using namespace engine;

namespace {
class Marker : public Component {};
}  // namespace

TEST(ObjectTest, HandlesReadNoneOnceTheObjectIsGoneEvenWhenItsSlotIsReused) {
  Ref<Object> stale;
  {
    auto first = std::make_unique<Object>();
    stale = first.get();
    EXPECT_EQ(stale.Get(), first.get());
  }
  EXPECT_FALSE(stale);
  auto reuse = std::make_unique<Object>();  // takes the freed slot
  // The slot number alone would lead to the new object, so a handle must also tell successive
  // users of one slot apart.
  EXPECT_EQ(stale.Get(), nullptr);
  Ref<Object> fresh = reuse.get();
  EXPECT_TRUE(fresh == reuse.get());
  EXPECT_FALSE(fresh == stale);
  EXPECT_TRUE(Ref<Object>() == nullptr);
}

TEST(ObjectTest, ACopyIsANewObject) {
  Object a;
  Object b(a);
  EXPECT_NE(a.slot(), b.slot());
  // Assignment must leave b its own slot, or two live objects would share one identity.
  b = a;
  EXPECT_NE(a.slot(), b.slot());
}

TEST(ObjectTest, DestroyedGameObjectsAndComponentsReadNoneAfterTheFrame) {
  World world;
  platform::HeadlessLoop loop(world);
  GameObject* g = world.CreateGameObject("block");
  Ref<GameObject> ref = g;
  Ref<Component> comp = Ref<Marker>(g->AddComponent<Marker>());
  // Destroy just marks the object; the frame's end frees it together with its component.
  world.Destroy(g);
  EXPECT_TRUE(ref);  // still there until the end of the frame
  EXPECT_TRUE(g->destroyPending());
  loop.RunFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
  EXPECT_EQ(world.AllObjects().size(), 0u);
}
