/*
 * Checks that a sprite renderer's world bounds follow from the sprite's pixels and pivot, the
 * scales of the object and its parent, and a rotation, with nothing drawn.
 */
#include "engine/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/World.h"

using namespace engine;

TEST(SpriteRendererTest, BoundsTakeSpriteSizePivotAndLossyScaleHeadless) {
  World world;
  GameObject* board = world.CreateGameObject("board");
  board->transform().localScale = {0.5f, 0.5f, 1};
  board->transform().localPosition = {10, 0, 0};
  GameObject* cell = world.CreateGameObject("cell", &board->transform());
  cell->transform().localPosition = {2, 2, 0};
  cell->transform().localScale = {2, 3, 1};
  auto* sr = cell->AddComponent<SpriteRenderer>();
  auto sprite = std::make_shared<Sprite>();
  sprite->pixelWidth = 128;
  sprite->pixelHeight = 64;
  sprite->pixelsPerUnit = 64;
  sprite->pivot = {0, 0};  // lower left corner on the object's position
  sr->sprite = sprite;

  // 128 / 64 = 2 units wide and 64 / 64 = 1 high, before any scale.
  EXPECT_EQ(sr->size(), (Vec2{2, 1}));
  Bounds b = sr->bounds();
  EXPECT_FLOAT_EQ(b.size.x, 2);    // 2 x 2 x 0.5
  EXPECT_FLOAT_EQ(b.size.y, 1.5f);  // 1 x 3 x 0.5
  // The pivot puts the corner on the object: 10 + 2 x 0.5 = 11, and 0 + 2 x 0.5 = 1.
  EXPECT_FLOAT_EQ(b.min().x, 11);
  EXPECT_FLOAT_EQ(b.min().y, 1);

  sr->SetSize({1, 1});
  EXPECT_FLOAT_EQ(sr->bounds().size.x, 1);
  // Without this the turn would be measured on the 1 x 1 size set above.
  sr->ResetSize();
  cell->transform().localEulerAngles.z = 90;  // a quarter turn swaps the extents
  EXPECT_NEAR(sr->bounds().size.x, 1.5f, 1e-5f);
  EXPECT_NEAR(sr->bounds().size.y, 2, 1e-5f);

  Bounds u = sr->bounds();
  u.Encapsulate({{20, 0, 0}, {2, 2, 0}});
  EXPECT_NEAR(u.max().x, 21, 1e-5f);
}
