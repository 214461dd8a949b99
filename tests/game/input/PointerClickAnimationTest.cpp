/*
 * Plays the tap animation of a hand image for a little more than one 2.7 second loop and samples
 * position, alpha and scale after each frame. SetUp leaves the hand inactive with its start and
 * target places wired, so activating it in the test is what starts the loop, and deactivating it
 * stops the loop.
 */
#include "game/input/PointerClickAnimation.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "platform/headless/HeadlessLoop.h"

namespace {

struct ClickAnimation : ::testing::Test {
  engine::World world;
  platform::HeadlessLoop loop{world};
  engine::RectTransform* rect = nullptr;
  engine::Image* image = nullptr;
  Vantile::PointerClickAnimation* tap = nullptr;

  void SetUp() override {
    engine::GameObject* parent = world.CreateGameObject("Switch");
    parent->AddComponent<engine::RectTransform>();
    engine::GameObject* hand = world.CreateGameObject("Hand", &parent->transform());
    rect = hand->AddComponent<engine::RectTransform>();
    // A scale other than 1 shows that the press multiplies the object's own scale: 2 x 0.7 = 1.4,
    // not 0.7.
    hand->transform().localScale = {2, 2, 1};
    image = hand->AddComponent<engine::Image>();
    tap = hand->AddComponent<Vantile::PointerClickAnimation>();
    tap->image = image;
    tap->animationStart = Place(*parent, {100, -100});
    tap->animationTarget = Place(*parent, {0, 0});
    hand->SetActive(false);
  }
  engine::RectTransform* Place(engine::GameObject& parent, engine::Vec2 at) {
    auto* r = world.CreateGameObject("Place", &parent.transform())->AddComponent<engine::RectTransform>();
    r->anchoredPosition = at;
    return r;
  }
  struct Frame {
    float x, alpha, scale;
  };
  // One loop and a little more, frame by frame.
  std::vector<Frame> Watch(int frames) {
    std::vector<Frame> seen;
    for (int f = 0; f < frames; ++f) {
      loop.RunFrames(1);
      seen.push_back({rect->anchoredPosition.x, image->color.a, rect->transform().localScale.x});
    }
    return seen;
  }
};

TEST_F(ClickAnimation, AnActiveObjectLoopsTheTapFromStartToTargetAndAnInactiveOneStops) {
  tap->gameObject().SetActive(true);
  ASSERT_TRUE(tap->Playing());
  EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 100) << "it starts at the start place";
  // 2.7 x 60 is 162 frames, and 30 more give 192, enough for the latest sample at 3.0 seconds,
  // index 179.
  const std::vector<Frame> seen = Watch(static_cast<int>(2.7 * 60) + 30);
  // Entry 0 is the state after the first frame, so 1.5 seconds is frame 90 at index 89. A time
  // shorter than one frame would wrap below zero.
  auto at = [&](double seconds) { return seen[static_cast<size_t>(seconds * 60) - 1]; };
  EXPECT_FLOAT_EQ(at(0.45).x, 100) << "it waits before it travels";
  EXPECT_NEAR(at(1.5).x, 0, 1e-3);
  EXPECT_NEAR(at(1.6).scale, 2 * 0.7f, 1e-3) << "pressed: 0.7 of its own scale";
  EXPECT_NEAR(at(1.9).scale, 2, 1e-3);
  EXPECT_NEAR(at(2.25).alpha, 0, 1e-3) << "faded out before the pause at the end";
  EXPECT_FLOAT_EQ(at(2.7 + 0.1).x, 100) << "each loop starts from the start place again";
  EXPECT_NEAR(at(2.7 + 0.3).alpha, 1, 1e-3);

  tap->gameObject().SetActive(false);
  EXPECT_FALSE(tap->Playing());
}

}  // namespace
