/*
 * Drives the overlays of a special block through the block that carries them: block state changes
 * and effects switch an overlay on, and the tests then look at its picture, its animation or the
 * block's survival. Time advances through the loop's frames, at 60 a second. The explosion tests
 * hold a Ref to the block, which turns false once the block is destroyed.
 */
#include "game/board/SpecialBlockOverlay.h"

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/SpriteRenderer.h"
#include "game/board/BoardFixture.h"

using namespace boardtest;

namespace {

using Overlay = BoardFixture;

TEST_F(Overlay, PictureFollowsTheBoardKindEachTimeItShows) {
  ShapeScript* block = MakeBlock(1);
  auto* overlay = block->iceAnim->GetComponent<SpecialBlockOverlay>();
  overlay->blockSprite = UnitSprite(engine::SpriteShape::Rect, "ice-square");
  overlay->hexSprite = UnitSprite(engine::SpriteShape::Hexagon, "ice-hex");
  GridManagerScript::SetIsHexGrid(false);
  block->UpdateState(BlockState::Ice);
  EXPECT_EQ(overlay->sr->sprite->name, "ice-square");
  block->UpdateState(BlockState::Normal);
  GridManagerScript::SetIsHexGrid(true);
  block->UpdateState(BlockState::Ice);
  EXPECT_EQ(overlay->sr->sprite->name, "ice-hex");
}

TEST_F(Overlay, AClearCutShortStartsAfreshNextTime) {
  ShapeScript* block = MakeBlock(1);
  block->UpdateState(BlockState::Cracked);
  auto* anim = block->crackedAnim->GetComponent<engine::Animator>();
  auto* sr = block->crackedAnim->GetComponent<engine::SpriteRenderer>();
  anim->SetTrigger("Clear");
  loop.RunFrames(10);
  // Proves the clear was already fading when it is cut short; without that, the full alpha checked
  // below would say nothing about a reset.
  EXPECT_LT(sr->color.a, 1.0f);
  block->crackedAnim->SetActive(false);
  block->crackedAnim->SetActive(true);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ(sr->color.a, 1.0f);
  EXPECT_EQ(block->crackedAnim->transform().localScale, engine::Vec3::One());
}

TEST_F(Overlay, ExplosionOverAPlainBlockOnlyHidesItself) {
  ShapeScript* block = MakeBlock(2);
  engine::Ref<ShapeScript> ref(block);
  block->ExplodeEffect();
  EXPECT_TRUE(block->bombAnim->activeSelf());
  loop.RunFrames(40);
  EXPECT_TRUE(ref);
  EXPECT_FALSE(block->bombAnim->activeSelf());
}

TEST_F(Overlay, ExplosionEndRemovesAnExplodingBomb) {
  ShapeScript* bomb = MakeBlock(SceneManagerScript::bombIndex);
  engine::Ref<ShapeScript> ref(bomb);
  bomb->DestroyEffect(0);
  EXPECT_EQ(bomb->state, BlockState::Exploding);
  const float length = SpecialBlockOverlay::DefaultExplosionDuration;
  // Stops two frames short of the explosion's end, where the bomb must still exist; four more
  // frames pass the end by two.
  loop.RunFrames(static_cast<int>(length * 60) - 2);
  EXPECT_TRUE(ref);
  loop.RunFrames(4);
  EXPECT_FALSE(ref);
}

}  // namespace
