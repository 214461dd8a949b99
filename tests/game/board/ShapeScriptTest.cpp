#include "game/board/ShapeScript.h"

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/SpriteRenderer.h"
#include "engine/BoxCollider2D.h"
#include "game/board/BoardFixture.h"
#include "game/input/InputShapScript.h"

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

// ----------------------------------------------------------------------------------------------
// Board contacts of a piece cell

namespace {

struct Contacts : BoardFixture {
  LogRecorder log;
  engine::GameObject* pieceCell = nullptr;

  void SetUp() override {
    BoardFixture::SetUp();
    BuildSquare();
    // A piece with its cell 0 carrying the trigger, small enough to sit inside one board cell.
    engine::GameObject* piece = world.CreateGameObject("piece");
    piece->AddComponent<InputShapScript>();
    world.BeginBatch();
    pieceCell = world.CreateGameObject("cell0", &piece->transform());
    pieceCell->AddComponent<engine::SpriteRenderer>()->sprite = UnitSprite(engine::SpriteShape::Rect, "c");
    auto* trigger = pieceCell->AddComponent<engine::BoxCollider2D>();
    trigger->isTrigger = true;
    trigger->size = {0.5f, 0.5f};
    pieceCell->AddComponent<ShapeScript>();
    world.EndBatch();
    MoveTo({20, 20});
    loop.RunFrames(1);
  }
  void MoveTo(engine::Vec2 p) { pieceCell->transform().SetPosition({p.x, p.y, 0}); }
  void Rename(Vector2Int c, const std::string& name) { board->GetCellGridValue(c)->gameObject().SetName(name); }
  static std::string OutOfBounds(int row, int column) {
    return "Values for row " + std::to_string(row) + " and column " + std::to_string(column) +
           " are outside of the grid bounds.";
  }
};

TEST_F(Contacts, CellOutsideTheBoundsIsReported) {
  Rename({0, 0}, "12,3");
  MoveTo({-4.5f, -4.5f});
  loop.RunFrames(1);
  EXPECT_TRUE(log.Contains(OutOfBounds(3, 12)));
}

TEST_F(Contacts, CellNameWithoutACommaIsReported) {
  struct Case {
    const char* name;
    bool reported;
  };
  const Case cases[] = {{"00", true}, {"", true}, {"a,b", true}, {"-1,2", false}, {"2,3", false}};
  for (const Case& c : cases) {
    Rename({4, 4}, c.name);
    log.lines.clear();
    MoveTo({-0.5f, -0.5f});
    loop.RunFrames(2);
    EXPECT_EQ(log.Contains("Couldn't get the cell location"), c.reported) << c.name;
    MoveTo({20, 20});
    loop.RunFrames(1);
  }
}

TEST_F(Contacts, UntaggedObjectsAreNotBoardCells) {
  Rename({0, 0}, "30,0");
  board->GetCellGridValue({0, 0})->gameObject().SetTag("Untagged");
  MoveTo({-4.5f, -4.5f});
  loop.RunFrames(3);
  EXPECT_FALSE(log.Contains(OutOfBounds(0, 30)));
}

TEST_F(Contacts, SecondCellCountsOnlyAfterLeavingTheFirst) {
  // Out-of-bounds names make every cell the piece acts on visible in the log.
  Rename({0, 0}, "30,0");
  Rename({1, 0}, "31,0");
  MoveTo({-4.5f, -4.5f});
  loop.RunFrames(1);
  EXPECT_TRUE(log.Contains(OutOfBounds(0, 30)));
  log.lines.clear();

  MoveTo({-4.0f, -4.5f});  // over the border: touching both cells
  loop.RunFrames(3);
  EXPECT_FALSE(log.Contains(OutOfBounds(0, 31)));
  EXPECT_FALSE(log.Contains(OutOfBounds(0, 30)));

  MoveTo({-3.5f, -4.5f});  // leaves the first: the next report of the second is a fresh entry
  loop.RunFrames(1);
  EXPECT_TRUE(log.Contains(OutOfBounds(0, 31)));
  log.lines.clear();
  loop.RunFrames(3);  // staying in it acts no more
  EXPECT_FALSE(log.Contains(OutOfBounds(0, 31)));
}

TEST_F(Contacts, OnlyAPieceStillInPlayArmsTheStickyHighlightWhenItsTriggerGoes) {
  // Placing a piece removes cell 0's trigger, which ends its board contact. A placed piece must
  // not arm its sticky timer then: run out later, it would wipe the next piece's highlight.
  struct Case {
    bool fitted;
    bool armed;
  };
  auto* piece = pieceCell->transform().parent()->gameObject().GetComponent<InputShapScript>();
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    piece->isFitted = false;
    piece->highlightStayTimer = 0;
    if (pieceCell->GetComponent<engine::BoxCollider2D>() == nullptr) {
      auto* trigger = pieceCell->AddComponent<engine::BoxCollider2D>();
      trigger->isTrigger = true;
      trigger->size = {0.5f, 0.5f};
    }
    MoveTo({-4.5f, -4.5f});
    loop.RunFrames(2);
    piece->isFitted = c.fitted;
    world.Destroy(pieceCell->GetComponent<engine::BoxCollider2D>());
    loop.RunFrames(2);
    EXPECT_EQ(piece->highlightStayTimer > 0, c.armed) << "fitted " << c.fitted;
    MoveTo({20, 20});
    loop.RunFrames(1);
  }
}

}  // namespace

// A pooled piece's cell is made (and enabled) before the tray colours it; a line-clear preview on
// the board must then give back the colour it was dealt with, not the template's picture.
TEST_F(Block, PreviewGivesBackTheColourTheBlockWasDealtWith) {
  ShapeScript* block = MakeBlock(1);
  block->gameObject().SetActive(false);  // into the pool in the frame it was made
  loop.RunFrames(2);
  const engine::SpritePtr dealt = UnitSprite(engine::SpriteShape::RoundedRect, "dealt");
  block->SpriteRenderer()->sprite = dealt;
  block->gameObject().SetActive(true);
  loop.RunFrames(1);
  block->LineClearPreview(UnitSprite(engine::SpriteShape::RoundedRect, "hover"));
  block->ResetLineClearPreview(engine::Color::White());
  EXPECT_EQ(block->SpriteRenderer()->sprite, dealt);
}
