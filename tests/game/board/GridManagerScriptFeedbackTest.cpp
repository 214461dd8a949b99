/*
 * Checks the feedback a board gives while a piece is held: the tint of placed blocks, the preview
 * of lines a drop would complete, cell highlights and hints, and the fade of the whole board. The
 * fixture owns a world, a frame loop and one board; a test loads a grid, fills cells by hand
 * through Place, calls the board and reads the renderers back. Changes that blend over time are
 * read after RunFrames, previews straight after the call. The grid is loaded before Place, which
 * writes into the grid's tables.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/board/CellScript.h"
#include "game/board/GridManagerScript.h"
#include "game/board/ShapeScript.h"
#include "game/BoardFixture.h"
#include "platform/headless/HeadlessLoop.h"

using engine::Color;
using testutil::NamedSprite;
using Vantile::ShapeScript;
using Vantile::Vector2Int;

namespace {

struct FeedbackFixture : ::testing::Test {
  engine::World world;
  // Declared after world because it is constructed from it; members are built in declaration order
  // and destroyed in reverse.
  platform::HeadlessLoop loop{world};
  GridManagerScript* board = nullptr;
  engine::SpritePtr pieceSprite = NamedSprite("piece");
  const Color hover{0.6f, 0.6f, 0.6f, 1};
  const Color fade{0.2f, 0.2f, 0.25f, 1};

  void SetUp() override {
    board = world.CreateGameObject("Board")->AddComponent<GridManagerScript>();
    board->cellPrefab = testutil::MakeBoardCell;
    board->hexCellPrefab = testutil::MakeBoardCell;
    board->SetBoardHoverColor(hover);
    board->SetBoardFadeColor(fade);
    loop.RunFrames(1);
  }

  // The board package builds the boards; until it has landed these tests have nothing to run on.
  bool Built() const { return board->GetClearanceGridValue({4, 4}) == 0 && board->GetCellGridValue({4, 4}) != nullptr; }

  // Fills a cell by hand. The clearance value and the block reference are separate tables, so both
  // are written here; setting only one would leave them disagreeing about the cell.
  ShapeScript* Place(Vector2Int c, int spriteIndex = 1) {
    world.BeginBatch();
    engine::GameObject* go = world.CreateGameObject("block", &board->transform());
    go->AddComponent<engine::SpriteRenderer>()->sprite = NamedSprite("theme" + std::to_string(spriteIndex));
    auto* block = go->AddComponent<ShapeScript>();
    block->spriteIndex = spriteIndex;
    world.EndBatch();
    board->SetClearanceGridValue(c, 1);
    board->SetFittedShapeGridValue(c, block);
    return block;
  }
  // Hex row 0 is (4,0) .. (8,0).
  std::vector<ShapeScript*> FillHexRow0Except(int skipX) {
    std::vector<ShapeScript*> out;
    for (int x = 4; x <= 8; ++x)
      if (x != skipX) out.push_back(Place({x, 0}));
    return out;
  }
};

// A macro rather than a function because ASSERT_TRUE returns from the function it is expanded in,
// and here that has to be the test body itself.
#define REQUIRE_BOARD()                                              \
  ASSERT_TRUE(Built()) << "the board was not built"

}  // namespace

TEST_F(FeedbackFixture, HoldingAPieceTintsPlacedBlocksAndLettingGoTurnsThemWhite) {
  board->LoadSquareGrid();
  REQUIRE_BOARD();
  ShapeScript* a = Place({0, 0});
  ShapeScript* b = Place({9, 9});
  board->OnPieceHoverBoard(true, pieceSprite);
  EXPECT_TRUE(board->IsHoveringPieceOverBoard());
  // At 60 frames a second this is about 0.117 s. The colours are compared for equality, so the
  // blend must have ended by then.
  loop.RunFrames(7);  // 0.1 s
  EXPECT_EQ(a->SpriteRenderer()->color, hover);
  EXPECT_EQ(b->SpriteRenderer()->color, hover);
  board->OnPieceHoverBoard(false);
  loop.RunFrames(7);
  EXPECT_EQ(a->SpriteRenderer()->color, Color::White());
  EXPECT_FALSE(board->IsHoveringPieceOverBoard());
}

TEST_F(FeedbackFixture, PreviewShowsTheRowADropWouldCompleteAndLeavesValuesAndCachesAsTheyWere) {
  board->LoadHexGrid();
  REQUIRE_BOARD();
  std::vector<ShapeScript*> row = FillHexRow0Except(8);
  ShapeScript* bomb = Place({5, 1}, 6);  // row 1 is not completed by this drop
  board->OnPieceHoverBoard(true, pieceSprite);
  board->ShowPossibleLineClears({Vector2Int{8, 0}});
  // No frame runs after the call, so sprite, order and colour must all have been set inside
  // ShowPossibleLineClears. The row holds x = 4 to 7, and the drop on (8, 0) supplies the fifth
  // cell.
  for (ShapeScript* block : row) {
    EXPECT_EQ(block->SpriteRenderer()->sprite, pieceSprite);
    EXPECT_EQ(block->SpriteRenderer()->sortingOrder, 1);
    EXPECT_EQ(block->SpriteRenderer()->color, Color::White());
  }
  EXPECT_EQ(bomb->SpriteRenderer()->sortingOrder, 0);
  // The dropped cell counts as filled only while the preview is worked out. Afterwards it reads 0
  // again, and with four of five cells filled the row is not clearable.
  EXPECT_EQ(board->GetClearanceGridValue({8, 0}), 0);
  EXPECT_FALSE(board->CheckIfRowIsClearable(0));

  // A place that completes nothing: the row's cache must have gone back too, or the row would
  // still be previewed here.
  board->ShowPossibleLineClears({Vector2Int{4, 4}});
  for (ShapeScript* block : row) {
    EXPECT_NE(block->SpriteRenderer()->sprite, pieceSprite);
    EXPECT_EQ(block->SpriteRenderer()->sortingOrder, 0);
    EXPECT_EQ(block->SpriteRenderer()->color, hover);  // still held
  }
  EXPECT_EQ(board->GetClearanceGridValue({4, 4}), 0);
}

TEST_F(FeedbackFixture, ABombInAPreviewedLineKeepsItsOwnPictureButTurnsWhite) {
  board->LoadHexGrid();
  REQUIRE_BOARD();
  FillHexRow0Except(8);
  ShapeScript* bomb = board->GetFittedShapeGridValue({6, 0});
  // Changed after placing, so the index marks the block while its sprite is still the one Place
  // gave it.
  bomb->spriteIndex = 6;
  const engine::SpritePtr own = bomb->SpriteRenderer()->sprite;
  // Starts from grey, since a block that was already white could not show that the preview turned
  // it white.
  bomb->SpriteRenderer()->color = {0.5f, 0.5f, 0.5f, 1};
  board->ShowPossibleLineClears({Vector2Int{8, 0}});
  EXPECT_EQ(bomb->SpriteRenderer()->sprite, own);
  EXPECT_EQ(bomb->SpriteRenderer()->color, Color::White());
  EXPECT_EQ(bomb->SpriteRenderer()->sortingOrder, 1);
}

TEST_F(FeedbackFixture, PreviewOfADiagonalAndOfNoPlacementOnlyResetsColours) {
  board->LoadHexGrid();
  REQUIRE_BOARD();
  // Backward line 0: (0,4) .. (0,8).
  std::vector<ShapeScript*> line;
  for (int y = 4; y <= 7; ++y) line.push_back(Place({0, y}));
  board->OnPieceHoverBoard(true, pieceSprite);
  board->ShowPossibleLineClears({Vector2Int{0, 8}});
  for (ShapeScript* block : line) {
    EXPECT_EQ(block->SpriteRenderer()->sprite, pieceSprite);
    EXPECT_EQ(block->SpriteRenderer()->sortingOrder, 1);
  }
  // Neither list may preview anything. The second also names (0, 8), which alone would complete
  // the line, so one empty entry has to cancel the whole placement.
  for (const std::vector<std::optional<Vector2Int>>& none :
       {std::vector<std::optional<Vector2Int>>{}, std::vector<std::optional<Vector2Int>>{std::nullopt, Vector2Int{0, 8}}}) {
    // Raises the line again first, so that each case has a preview to undo.
    board->ShowPossibleLineClears({Vector2Int{0, 8}});
    board->ShowPossibleLineClears(none);
    for (ShapeScript* block : line) EXPECT_EQ(block->SpriteRenderer()->sortingOrder, 0);
    EXPECT_EQ(board->GetClearanceGridValue({0, 8}), 0);
  }
}

TEST_F(FeedbackFixture, HighlightCountAndClearing) {
  board->LoadHexGrid();
  REQUIRE_BOARD();
  for (Vector2Int c : {Vector2Int{4, 4}, Vector2Int{5, 4}, Vector2Int{4, 5}})
    board->GetCellGridValue(c)->SetHighlight(true, pieceSprite);
  EXPECT_EQ(board->GetHighlightNumber(), 3);
  // This cell is now both highlighted and a hint, which shows that the two states are kept apart.
  board->GetCellGridValue({4, 4})->SetAndRenderAsHint(true);  // a hint is not a highlight
  EXPECT_EQ(board->GetHighlightNumber(), 3);
  board->ClearHighlights();
  EXPECT_EQ(board->GetHighlightNumber(), 0);
  board->ClearHints();
  EXPECT_FALSE(board->GetCellGridValue({4, 4})->isHint);
  // Dropping the flag is not enough: the pulse routine has to stop as well, or it would go on
  // changing the colour of a cell that is no longer a hint.
  EXPECT_FALSE(world.routines().IsRunning(board->GetCellGridValue({4, 4})->colorCoroutine));
}

TEST_F(FeedbackFixture, HintTakesTheBoardKindsPictureAndColour) {
  board->HexCellHintSprite = NamedSprite("hexHint");
  board->HexCellHintColor = {0.1f, 0.9f, 0.1f, 1};
  board->BlockCellHintSprite = NamedSprite("blockHint");
  board->LoadHexGrid();
  REQUIRE_BOARD();
  CellScript* cell = board->GetCellGridValue({4, 4});
  cell->SetAndRenderAsHint(true);
  EXPECT_EQ(cell->hintRenderer->sprite, board->HexCellHintSprite);
  // The pulse has already begun to blend the opacity; the colour itself is the hex one.
  EXPECT_EQ(cell->hintRenderer->color.WithAlpha(1), board->HexCellHintColor);
  // Switching off puts the block picture back even on a hex board, and hides it through zero
  // opacity instead of removing the sprite.
  cell->SetAndRenderAsHint(false);
  EXPECT_EQ(cell->hintRenderer->sprite, board->BlockCellHintSprite);
  EXPECT_EQ(cell->hintRenderer->color.a, 0);
}

TEST_F(FeedbackFixture, BoardFadeCallsBackAfterTwoAndAHalfSecondsAndHoldsTheColours) {
  board->LoadHexGrid();
  REQUIRE_BOARD();
  ShapeScript* a = Place({4, 4});
  ShapeScript* b = Place({5, 5});
  int calls = 0;
  board->FadeBoard([&calls] { ++calls; });
  EXPECT_TRUE(board->IsBoardFading());
  loop.RunFrames(30);
  // Gives the block a preview sprite in the middle of the fade, so that a ResetColors that took
  // effect would be noticed by the check below.
  a->LineClearPreview(pieceSprite);
  board->ResetColors();  // ignored while fading
  EXPECT_EQ(a->SpriteRenderer()->sprite, pieceSprite);
  loop.RunFrames(115);  // 2.4 s in all
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(board->IsBoardFading());
  loop.RunFrames(7);  // 2.53 s
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(board->IsBoardFading());
  loop.RunFrames(30);  // the latest start is 0.5 s, so every fade is over by 3 s
  EXPECT_EQ(a->SpriteRenderer()->color, fade);
  EXPECT_EQ(b->SpriteRenderer()->color, fade);
  EXPECT_EQ(calls, 1);
}
