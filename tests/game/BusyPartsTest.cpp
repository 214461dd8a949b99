// The probe's parts of a world: a part added after the first question is taken up, a part that is
// gone is dropped, and the strongest answer of the live parts is the one given.
#include "game/probe/BusyParts.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "platform/headless/HeadlessLoop.h"

namespace {

using Vantile::Busy;

class Part : public engine::Component, public Vantile::IBusy {
 public:
  Busy BusyNow() const override { return answer; }
  Busy answer = Busy::Resting;
};

TEST(BusyParts, TakesUpPartsAsTheyComeAndDropsThemWhenTheyGo) {
  engine::World world;
  platform::HeadlessLoop loop{world};
  auto& parts = world.GetSystem<Vantile::Probe::BusyParts>();
  world.CreateGameObject("plain");  // no part
  EXPECT_EQ(parts.Strongest(world), Busy::Resting);

  engine::GameObject* a = world.CreateGameObject("a");
  Part* moving = a->AddComponent<Part>();
  moving->answer = Busy::Moving;
  EXPECT_EQ(parts.Strongest(world), Busy::Moving) << "added after the first question";

  engine::GameObject* b = world.CreateGameObject("b");
  b->SetActive(false);  // an inactive part answers too
  Part* awaiting = b->AddComponent<Part>();
  awaiting->answer = Busy::AwaitingPlayer;
  EXPECT_EQ(parts.Strongest(world), Busy::AwaitingPlayer);

  world.Destroy(b);
  EXPECT_EQ(parts.Strongest(world), Busy::Moving) << "going at the end of the frame counts as gone";
  loop.RunFrames(1);
  EXPECT_EQ(parts.Strongest(world), Busy::Moving);
  moving->answer = Busy::Working;
  EXPECT_EQ(parts.Strongest(world), Busy::Working);
  world.Destroy(a);
  loop.RunFrames(1);
  EXPECT_EQ(parts.Strongest(world), Busy::Resting);
}

}  // namespace
