/*
 * Drives one board cell through its two kinds of feedback, the half-transparent piece picture and
 * the pulsing hint, and reads sprites, colours and flags after each change. The fixture wires the
 * cell by hand and gives it a known resting look, to which cleared feedback has to return. Each
 * test then calls SetHighlight or SetAndRenderAsHint and looks at the two renderers. Where the
 * pulse matters, the headless loop moves game time on in steps of 1/60 s, so the expected opacity
 * follows from the frame count.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/board/CellScript.h"
#include "platform/headless/HeadlessLoop.h"

using engine::Color;

namespace {

engine::SpritePtr MakeSprite(const char* name) {
  auto s = std::make_shared<engine::Sprite>();
  s->name = name;
  return s;
}

struct CellFixture : ::testing::Test {
  engine::World world;
  platform::HeadlessLoop loop{world};
  engine::SpritePtr cellSprite = MakeSprite("cell");
  engine::SpritePtr hintSprite = MakeSprite("hint");
  engine::SpritePtr pieceSprite = MakeSprite("piece");
  const Color restColor{0.2f, 0.3f, 0.4f, 1};
  engine::SpriteRenderer* picture = nullptr;
  engine::SpriteRenderer* hint = nullptr;
  CellScript* cell = nullptr;

  // A board cell with its own picture and a hint picture on a child, as the cell template has.
  void SetUp() override {
    world.BeginBatch();
    engine::GameObject* o = world.CreateGameObject("4,4");
    picture = o->AddComponent<engine::SpriteRenderer>();
    picture->sprite = cellSprite;
    picture->color = restColor;
    engine::GameObject* h = world.CreateGameObject("Hint", &o->transform());
    hint = h->AddComponent<engine::SpriteRenderer>();
    hint->sprite = hintSprite;
    cell = o->AddComponent<CellScript>();
    // Assigned before the batch ends, so that whatever EndBatch sets going finds the hint picture
    // in place.
    cell->hintRenderer = hint;
    world.EndBatch();
    // The resting look, as the cell's first activation takes it.
    cell->cellSpriteRenderer = picture;
    cell->defaultSprite = cellSprite;
    cell->defaultColor = restColor;
    cell->RenderHint(false);
  }
};

}  // namespace

TEST_F(CellFixture, HighlightShowsThePieceHalfTransparentAndClearingRestores) {
  cell->SetHighlight(true, pieceSprite);
  EXPECT_TRUE(cell->isHighlighted);
  EXPECT_EQ(picture->sprite, pieceSprite);
  EXPECT_EQ(picture->color, (Color{1, 1, 1, 0.5f}));
  cell->SetHighlight(false, nullptr);
  EXPECT_FALSE(cell->isHighlighted);
  EXPECT_EQ(picture->sprite, cellSprite);
  EXPECT_EQ(picture->color, restColor);
}

TEST_F(CellFixture, HintPulsesAsATriangleWaveOfGameTime) {
  hint->color = {0.5f, 0.6f, 0.7f, 1};
  cell->SetAndRenderAsHint(true);
  ASSERT_TRUE(world.routines().IsRunning(cell->colorCoroutine));
  struct Case {
    int frames;  // total frames run (1/60 s each)
    float alpha;
  };
  // t = 1 - |(T mod 2) - 1| blends alpha 1 towards 0.3.
  for (const Case c : {Case{30, 0.65f}, Case{60, 0.3f}, Case{90, 0.65f}, Case{120, 1.0f}, Case{180, 0.3f}}) {
    // The counts are totals, so each pass runs only the difference: four times 30 frames, then 60.
    // New cases must keep the counts rising.
    loop.RunFrames(c.frames - static_cast<int>(world.time().frameCount));
    // At 90 frames T is 1.5 s, so t is 1 - 0.5 = 0.5 and the opacity is 1 - 0.5 x 0.7 = 0.65.
    EXPECT_NEAR(hint->color.a, c.alpha, 2e-3) << "after " << c.frames << " frames";
    EXPECT_FLOAT_EQ(hint->color.r, 0.5f);
  }
  cell->SetAndRenderAsHint(false);
  EXPECT_FALSE(world.routines().IsRunning(cell->colorCoroutine));
  loop.RunFrames(30);
  EXPECT_EQ(hint->color.a, 0);  // stopped pulse no longer writes
  EXPECT_EQ(picture->color, restColor);
}

TEST_F(CellFixture, HighlightOverAHintHidesItAndClearingBringsItBack) {
  cell->SetAndRenderAsHint(true);
  cell->SetHighlight(true, pieceSprite);
  EXPECT_FALSE(world.routines().IsRunning(cell->colorCoroutine));
  EXPECT_EQ(hint->color.a, 0);
  EXPECT_EQ(picture->color, (Color{1, 1, 1, 0.5f}));
  // The flag outlives the stopped pulse, so the cell still knows that a hint is due once the
  // highlight goes.
  EXPECT_TRUE(cell->isHint);
  cell->SetHighlight(false, nullptr);
  EXPECT_TRUE(world.routines().IsRunning(cell->colorCoroutine));
  // Clearing once more does not start a second pulse or change anything.
  const engine::RoutineHandle pulse = cell->colorCoroutine;
  cell->SetHighlight(false, nullptr);
  EXPECT_EQ(cell->colorCoroutine, pulse);
}

TEST_F(CellFixture, ACellWithoutAHintPictureNeverShowsAHint) {
  hint->sprite = nullptr;
  // An opacity of 0.8 is neither the hidden 0 nor the pulse's starting 1, so a write by either
  // path would show.
  hint->color = {1, 1, 1, 0.8f};
  cell->SetAndRenderAsHint(true);
  EXPECT_TRUE(cell->isHint);
  EXPECT_FALSE(world.routines().IsRunning(cell->colorCoroutine));
  EXPECT_EQ(hint->color.a, 0.8f);
}
