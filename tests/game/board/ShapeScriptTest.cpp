#include "game/board/ShapeScript.h"

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/SpriteRenderer.h"
#include "game/board/BoardFixture.h"

using namespace boardtest;

namespace {

using Block = BoardFixture;

bool On(const engine::Ref<engine::GameObject>& overlay) { return overlay && overlay->activeSelf(); }

TEST_F(Block, StatesShowTheirOverlays) {
  struct Case {
    BlockState state;
    bool ice, cracked, bomb;
    int points;
  };
  const Case cases[] = {
      {BlockState::Normal, false, false, false, 1},
      {BlockState::Cracked, false, true, false, 2},
      {BlockState::Ice, true, false, false, 3},
      {BlockState::Exploding, false, false, true, 1},
  };
  for (const Case& c : cases) {
    ShapeScript* block = MakeBlock(1);
    block->UpdateState(c.state);
    EXPECT_EQ(On(block->iceAnim), c.ice) << int(c.state);
    EXPECT_EQ(On(block->crackedAnim), c.cracked) << int(c.state);
    EXPECT_EQ(On(block->bombAnim), c.bomb) << int(c.state);
    EXPECT_EQ(block->GetPointsValue(), c.points) << int(c.state);
  }
}

TEST_F(Block, HitsGoFromIceToCrackedToNormal) {
  ShapeScript* block = MakeBlock(2);
  block->UpdateState(BlockState::Ice);
  block->TransitionState();
  EXPECT_EQ(block->state, BlockState::Cracked);
  // The ice breaks with its "Clear" animation; the cracked layer shows at once.
  EXPECT_TRUE(On(block->iceAnim));
  EXPECT_EQ(block->iceAnim->GetComponent<engine::Animator>()->currentClip(), "Clear");
  EXPECT_TRUE(On(block->crackedAnim));
  loop.RunFrames(30);
  EXPECT_FALSE(On(block->iceAnim));
  EXPECT_TRUE(On(block->crackedAnim));

  block->TransitionState();
  EXPECT_EQ(block->state, BlockState::Normal);
  loop.RunFrames(30);
  EXPECT_FALSE(On(block->crackedAnim));

  // An exploding block hit again is back to normal.
  block->UpdateState(BlockState::Exploding);
  block->TransitionState();
  EXPECT_EQ(block->state, BlockState::Normal);
}

TEST_F(Block, MessagesReachTheBlock) {
  ShapeScript* block = MakeBlock(1);
  engine::Ref<ShapeScript> ref(block);
  EXPECT_TRUE(block->gameObject().SendMessage("ExplodeEffect"));
  EXPECT_TRUE(On(block->bombAnim));
  EXPECT_TRUE(block->gameObject().SendMessage("DestroyEffect", 0));
  EXPECT_TRUE(block->destroying);
  loop.RunFrames(30);
  EXPECT_FALSE(ref);
}

TEST_F(Block, DestroyEffectOnASpecialBlockOnlyPeelsALayer) {
  ShapeScript* block = MakeBlock(3);
  block->UpdateState(BlockState::Cracked);
  block->DestroyEffect(0);
  EXPECT_FALSE(block->destroying);
  EXPECT_EQ(block->state, BlockState::Normal);
  loop.RunFrames(30);
  EXPECT_EQ(block->transform().localScale, engine::Vec3::One());
}

TEST_F(Block, BombIsAMatterOfThePicture) {
  ShapeScript* bomb = MakeBlock(SceneManagerScript::bombIndex);
  EXPECT_TRUE(bomb->IsBomb());
  EXPECT_EQ(bomb->state, BlockState::Normal);
  EXPECT_FALSE(MakeBlock(5)->IsBomb());
}

TEST_F(Block, BombWithoutAnExplosionAnimationGoesAtOnce) {
  ShapeScript* bomb = MakeBlock(SceneManagerScript::bombIndex);
  world.Destroy(bomb->bombAnim.Get());
  loop.RunFrames(1);
  engine::Ref<ShapeScript> ref(bomb);
  bomb->DestroyEffect(0);
  loop.RunFrames(1);
  EXPECT_FALSE(ref);
}

}  // namespace
