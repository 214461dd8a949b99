/*
 * Checks a GridManagerScript board in its two layouts, a 10 by 10 square and a 61-cell hexagon,
 * through its grids and line queries. A case builds a board first, then compares cell positions,
 * clearance values, line tables and line states with numbers worked out by hand. In the clearance
 * grid 0 is an empty cell, 1 a filled one, 2 a preview and -1 a place without a cell. Destroyed
 * objects stay in the world until a frame runs, so the child counts are read after stepping the
 * loop. The last two cases cover the outline drawn around the board.
 */
#include "game/board/GridManagerScript.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/LineRenderer.h"
#include "engine/SpriteRenderer.h"
#include "game/board/GridOutline.h"
#include "game/board/BoardFixture.h"

using namespace boardtest;

namespace {

// Scans 10 by 10 for both layouts. On a hex board the places without a cell, including the whole
// of y = 9, read as nullptr and add nothing.
int LiveBlocks(GridManagerScript& board) {
  int n = 0;
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y)
      if (board.GetFittedShapeGridValue({x, y}) != nullptr) ++n;
  return n;
}

// A missing cell is reported as a failure and the origin is returned, so a loop over many cells
// carries on instead of dereferencing null.
engine::Vec3 CellPos(GridManagerScript& board, Vector2Int c) {
  CellScript* cell = board.GetCellGridValue(c);
  EXPECT_NE(cell, nullptr) << c.x << "," << c.y;
  return cell != nullptr ? cell->transform().position() : engine::Vec3{};
}

// The flag must match the board that was built: square column queries answer false on a hex board,
// so a wrong flag would hide a completed diagonal. A hex board has 18 diagonals besides its rows,
// a square one 10 columns.
bool AnyLineComplete(GridManagerScript& board, bool hex) {
  for (int i = 0; i < board.GridHeight(); ++i)
    if (board.CheckIfRowIsClearable(i)) return true;
  for (int i = 0; i < (hex ? 18 : 10); ++i)
    if (hex ? board.CheckIfHexaColumnIsClearable(i) : board.CheckIfSquareColumnIsClearable(i)) return true;
  return false;
}

using Grid = BoardFixture;

// ----------------------------------------------------------------------------------------------
// Square board geometry

TEST_F(Grid, SquareBoardCellsSitOnTheUnitLatticeCentredOnTheOrigin) {
  BuildSquare();
  EXPECT_EQ(board->GridWidth(), 10);
  EXPECT_EQ(board->GridHeight(), 10);
  EXPECT_FLOAT_EQ(board->cellsSpacing, 0.0f);
  EXPECT_EQ(board->BlockCellSpriteBounds, (engine::Vec2{1, 1}));
  EXPECT_EQ(board->cellScaleFactor, (engine::Vec3{1, 1, 1}));
  for (int x = 0; x < 10; ++x) {
    for (int y = 0; y < 10; ++y) {
      engine::Vec3 p = CellPos(*board, {x, y});
      // Ten cells one unit apart have their middle at index 4.5, so cell 0 sits at -4.5 and cell 9
      // at 4.5.
      EXPECT_NEAR(p.x, x - 4.5f, 1e-5f);
      EXPECT_NEAR(p.y, y - 4.5f, 1e-5f);
      CellScript* cell = board->GetCellGridValue({x, y});
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->gameObject().name(), std::to_string(x) + "," + std::to_string(y));
      EXPECT_TRUE(cell->gameObject().CompareTag("box"));
      EXPECT_EQ(cell->transform().parent(), &board->transform());
      EXPECT_EQ(board->GetClearanceGridValue({x, y}), 0);
    }
  }
  engine::Vec3 center = board->GetGridCenter();
  EXPECT_NEAR(center.x, 0, 1e-5f);
  EXPECT_NEAR(center.y, 0, 1e-5f);
  EXPECT_NEAR(center.z, 0, 1e-5f);
  for (int i = 0; i < 10; ++i) {
    EXPECT_FALSE(board->CheckIfRowIsClearable(i));
    EXPECT_FALSE(board->CheckIfSquareColumnIsClearable(i));
  }
  // Nothing off the board, and no hex lines on a square board.
  for (Vector2Int off : {Vector2Int{-1, 0}, Vector2Int{10, 0}, Vector2Int{0, 10}, Vector2Int{0, -1}}) {
    EXPECT_EQ(board->GetClearanceGridValue(off), -1);
    EXPECT_EQ(board->GetCellGridValue(off), nullptr);
    EXPECT_EQ(board->GetFittedShapeGridValue(off), nullptr);
  }
  // {4, 4} is a real cell here, so the empty result comes from the square layout having no
  // diagonals, not from a bad coordinate.
  EXPECT_FALSE(board->ResolveHexColumnBackwardCoordinate({4, 4}).has_value());
  EXPECT_FALSE(board->ResolveHexColumnForwardCoordinate({4, 4}).has_value());
}

TEST_F(Grid, SquareCellsTakeTheTemplatesMeasuredSizeAndScale) {
  // The template has to be replaced before BuildSquare, since the build takes its measured size
  // and scale from it.
  board->cellPrefab = [](engine::World& w, engine::Transform* parent) {
    engine::GameObject* go = CellTemplate(false)(w, parent);
    go->transform().localScale = {0.5f, 0.5f, 1};
    return go;
  };
  BuildSquare();
  EXPECT_EQ(board->BlockCellSpriteBounds, (engine::Vec2{0.5f, 0.5f}));
  EXPECT_EQ(board->cellScaleFactor, (engine::Vec3{0.5f, 0.5f, 1}));
  // The lattice step shrinks with the cell: 0.5 * (0 - 4.5) = -2.25, and 0.5 * (9 - 4.5) = 2.25 at
  // the other end.
  EXPECT_NEAR(CellPos(*board, {0, 0}).x, -2.25f, 1e-5f);
  EXPECT_NEAR(CellPos(*board, {9, 9}).y, 2.25f, 1e-5f);
  // Each cell is drawn exactly as large as the lattice step.
  auto* sr = board->GetCellGridValue({3, 3})->gameObject().GetComponent<engine::SpriteRenderer>();
  EXPECT_NEAR(sr->bounds().size.x, 0.5f, 1e-5f);
  board->InitCellDiameterProperty();
  // The diagonal of a 1 by 1 picture is sqrt(1 + 1), about 1.414. With the 0.5 scale applied it
  // would be about 0.707.
  EXPECT_NEAR(board->CellDiameter(), std::sqrt(2.0f), 1e-5f);  // the picture's own size, unscaled
}

// ----------------------------------------------------------------------------------------------
// Hex board geometry and line tables

TEST_F(Grid, HexBoardHasSixtyOneCellsInNineRows) {
  BuildHex();
  EXPECT_EQ(board->GridWidth(), 10);
  EXPECT_EQ(board->GridHeight(), 9);
  EXPECT_FLOAT_EQ(board->cellsSpacing, 0.02f);
  int cells = 0;
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 9; ++y)
      if (board->GetClearanceGridValue({x, y}) == 0) ++cells;
  // Rows of 5, 6, 7, 8, 9, 8, 7, 6 and 5 cells add up to 61.
  EXPECT_EQ(cells, 61);
  // The grid is 10 wide although the hexagon needs x from 0 to 8, so column 9 exists as storage
  // but holds no cell.
  for (int y = 0; y < 9; ++y) EXPECT_EQ(board->GetClearanceGridValue({9, y}), -1);
  // A hex cell has x + y from 4 to 12. These four sum to 0, 16, 3 and 13, the last two just past
  // the edge, while the four below sum to exactly 4 or 12.
  for (Vector2Int off : {Vector2Int{0, 0}, Vector2Int{8, 8}, Vector2Int{0, 3}, Vector2Int{5, 8}})
    EXPECT_EQ(board->GetClearanceGridValue(off), -1) << off.x << "," << off.y;
  for (Vector2Int on : {Vector2Int{4, 0}, Vector2Int{0, 4}, Vector2Int{8, 4}, Vector2Int{4, 8}})
    EXPECT_EQ(board->GetClearanceGridValue(on), 0) << on.x << "," << on.y;
}

TEST_F(Grid, HexCellPositionsFollowTheRowLayout) {
  BuildHex();
  struct Case {
    Vector2Int cell;
    float x, y;
  };
  // Neighbours in a row are 1.02 apart (width 1 plus spacing 0.02), so the ends of the middle row
  // lie 4 * 1.02 = 4.08 from the centre. Rows are 0.77 apart, which puts the outer ones at 4 *
  // 0.77 = 3.08.
  const Case cases[] = {
      {{0, 4}, -4.08f, 0.0f},  {{8, 4}, 4.08f, 0.0f},  {{4, 0}, -2.0f, -3.08f},
      {{8, 0}, 2.08f, -3.08f}, {{0, 8}, -2.0f, 3.08f}, {{4, 8}, 2.08f, 3.08f},
  };
  for (const Case& c : cases) {
    engine::Vec3 p = CellPos(*board, c.cell);
    EXPECT_NEAR(p.x, c.x, 1e-4f) << c.cell.x << "," << c.cell.y;
    EXPECT_NEAR(p.y, c.y, 1e-4f) << c.cell.x << "," << c.cell.y;
  }
  // In general X is about (w + s)(x + y/2 - 6).
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      if (board->GetCellGridValue({x, y}) != nullptr) {
        // The formula is approximate, hence the wide tolerance: for {4, 0} it gives 1.02 * -2 =
        // -2.04, while the exact position is -2.0.
        EXPECT_NEAR(CellPos(*board, {x, y}).x, 1.02f * (x + y / 2.0f - 6), 0.1f);
      }
    }
  }
  board->InitCellDiameterProperty();
  EXPECT_NEAR(board->CellDiameter(), std::sqrt(2.0f), 1e-5f);
}

// Entries 0 to 8 of hexRowColumnGrid are the backward lines, on which x is constant, and entries 9
// to 17 the forward lines, on which x + y is constant.
TEST_F(Grid, HexLineTablesHoldBothDiagonalFamiliesInAscendingY) {
  BuildHex();
  ASSERT_EQ(board->hexRowColumnGrid.size(), 18u);
  ASSERT_EQ(board->axialHexColumnsBackward.size(), 9u);
  ASSERT_EQ(board->axialHexColumnsForward.size(), 9u);
  const size_t lengths[] = {5, 6, 7, 8, 9, 8, 7, 6, 5};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(board->hexRowColumnGrid[i].size(), lengths[i]);
    EXPECT_EQ(board->hexRowColumnGrid[9 + i].size(), lengths[i]);
    for (size_t p = 0; p < board->hexRowColumnGrid[i].size(); ++p) {
      Vector2Int c = board->hexRowColumnGrid[i][p];
      EXPECT_EQ(c.x, i);
      EXPECT_EQ(board->ResolveHexColumnBackwardCoordinate(c), (GridManagerScript::LinePosition{i, int(p)}));
      // The first entry has no predecessor, and p is unsigned, so p - 1 would wrap round at 0.
      if (p > 0) {
        EXPECT_LT(board->hexRowColumnGrid[i][p - 1].y, c.y);
      }
    }
    for (size_t p = 0; p < board->hexRowColumnGrid[9 + i].size(); ++p) {
      Vector2Int c = board->hexRowColumnGrid[9 + i][p];
      EXPECT_EQ(c.x + c.y, 12 - i);
      EXPECT_EQ(board->ResolveHexColumnForwardCoordinate(c), (GridManagerScript::LinePosition{i, int(p)}));
    }
  }
  using V = std::vector<Vector2Int>;
  EXPECT_EQ(board->hexRowColumnGrid[0], (V{{0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}}));
  EXPECT_EQ(board->hexRowColumnGrid[9], (V{{8, 4}, {7, 5}, {6, 6}, {5, 7}, {4, 8}}));
  EXPECT_EQ(board->hexRowColumnGrid[17], (V{{4, 0}, {3, 1}, {2, 2}, {1, 3}, {0, 4}}));
  // {0, 0} has no cell, though x = 0 is a valid backward line, and {9, 4} lies in the unused
  // column.
  EXPECT_FALSE(board->ResolveHexColumnBackwardCoordinate({0, 0}).has_value());
  EXPECT_FALSE(board->ResolveHexColumnForwardCoordinate({9, 4}).has_value());
  // On screen a step up a backward line goes half a cell right, up a forward line half a cell left.
  EXPECT_NEAR(CellPos(*board, {0, 5}).x - CellPos(*board, {0, 4}).x, 0.51f, 0.015f);
  EXPECT_NEAR(CellPos(*board, {7, 5}).x - CellPos(*board, {8, 4}).x, -0.51f, 0.015f);
}

// ----------------------------------------------------------------------------------------------
// Caches

TEST_F(Grid, HexCachesTurnOnForExactlyTheCompletedLine) {
  BuildHex();
  struct Case {
    std::vector<Vector2Int> cells;
    int hexLine;  // -1: none
    int row;      // -1: none
  };
  const std::vector<Case> cases = {
      {{{0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}}, 0, -1},
      {{{8, 4}, {7, 5}, {6, 6}, {5, 7}, {4, 8}}, 9, -1},
      {{{4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}}, -1, 0},
  };
  // One board serves all cases, so each pass must leave it empty for the next.
  for (const Case& c : cases) {
    for (Vector2Int v : c.cells) board->SetClearanceGridValue(v, 1);
    // Comparing with i == c.hexLine checks both ways: the completed line is on, and the other 17
    // stay off although some of them cross its cells. With -1 all 18 must be off.
    for (int i = 0; i < 18; ++i) EXPECT_EQ(board->CheckIfHexaColumnIsClearable(i), i == c.hexLine) << i;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(board->CheckIfRowIsClearable(i), i == c.row) << i;
    // Emptying one cell turns every line through it off again.
    board->SetClearanceGridValue(c.cells[2], 0);
    EXPECT_FALSE(AnyLineComplete(*board, true));
    for (Vector2Int v : c.cells) board->SetClearanceGridValue(v, 0);
  }
}

TEST_F(Grid, PreviewValuesCountForLinesButNotAsFilled) {
  BuildSquare();
  // Even x gets 1 and odd x gets 2, so the row is complete only if previews count towards it. Cell
  // 0 then reads as filled and cell 1 does not.
  for (int x = 0; x < 10; ++x) board->SetClearanceGridValue({x, 3}, x % 2 == 0 ? 1 : 2);
  EXPECT_TRUE(board->CheckIfRowIsClearable(3));
  EXPECT_TRUE(board->IsGridCellFilled({0, 3}));
  EXPECT_FALSE(board->IsGridCellFilled({1, 3}));
  board->SetClearanceGridValue({5, 3}, 0);
  EXPECT_FALSE(board->CheckIfRowIsClearable(3));
}

TEST_F(Grid, WritesOffTheBoardAreIgnored) {
  BuildHex();
  // The first two targets are inside the 10 by 9 grid but hold no cell; the third is outside the
  // grid altogether. None of them may turn -1 into 1.
  board->SetClearanceGridValue({0, 0}, 1);
  board->SetClearanceGridValue({9, 4}, 1);
  board->SetClearanceGridValue({-3, 40}, 1);
  EXPECT_EQ(board->GetClearanceGridValue({0, 0}), -1);
  EXPECT_EQ(board->GetClearanceGridValue({9, 4}), -1);
  EXPECT_FALSE(AnyLineComplete(*board, true));
  EXPECT_FALSE(board->CheckIfRowIsClearable(-1));
  // Diagonals are numbered 0 to 17, so 18 is the first index past the end; it answers false, as
  // row -1 does.
  EXPECT_FALSE(board->CheckIfHexaColumnIsClearable(18));
  EXPECT_FALSE(board->CheckIfSquareColumnIsClearable(0));  // no square columns on a hex board
}

TEST_F(Grid, FittedShapeGridReadsNoneOnceTheBlockIsGone) {
  BuildSquare();
  ShapeScript* block = Place({2, 2});
  EXPECT_EQ(board->GetFittedShapeGridValue({2, 2}), block);
  // Destruction is completed by the next frame, yet the grid must read as empty at once. Otherwise
  // callers could pick up a block that is about to vanish.
  world.Destroy(&block->gameObject());
  EXPECT_EQ(board->GetFittedShapeGridValue({2, 2}), nullptr);  // on its way out
  loop.RunFrames(1);
  EXPECT_EQ(board->GetFittedShapeGridValue({2, 2}), nullptr);
  board->SetFittedShapeGridValue({2, 2}, nullptr);
  EXPECT_EQ(board->GetFittedShapeGridValue({2, 2}), nullptr);
}

TEST_F(Grid, LoadingAModeReplacesTheWholeBoard) {
  GridManagerScript::SetIsHexGrid(false);
  board->LoadSquareGrid();
  Place({0, 0});
  // {5, 5} is a cell in both layouts, so a block left over from the square board would still be
  // found there after the switch to hex.
  Place({5, 5});
  board->LoadHexGrid();
  EXPECT_TRUE(GridManagerScript::IsHexGrid());
  // The old square cells leave the parent during this frame; counted earlier, they would be added
  // to the 61 new ones.
  loop.RunFrames(1);
  EXPECT_EQ(board->transform().childCount(), 61);
  EXPECT_EQ(LiveBlocks(*board), 0);
  EXPECT_EQ(board->GetClearanceGridValue({0, 0}), -1);
  board->InitCellDiameterProperty();
  // Creation goes row by row from y = 0, and the first cell of that row on a hex board is x = 4.
  EXPECT_EQ(board->transform().GetChild(0)->gameObject().name(), "4,0");
  board->LoadSquareGrid();
  EXPECT_FALSE(GridManagerScript::IsHexGrid());
  // The first child is the new board's first cell even before the old cells are gone.
  EXPECT_EQ(board->transform().GetChild(0)->gameObject().name(), "0,0");
  EXPECT_FALSE(board->ResolveHexColumnForwardCoordinate({8, 4}).has_value());
  loop.RunFrames(1);
  EXPECT_EQ(board->transform().childCount(), 100);
}

// ----------------------------------------------------------------------------------------------
// Frame line

TEST_F(Grid, FramesAreDrawnAroundBothBoards) {
  engine::GameObject* frame = world.CreateGameObject("Outline");
  auto* outline = frame->AddComponent<GridOutline>();
  // Lets the outline go live before any board exists, so it has to follow the builds that come
  // later.
  loop.RunFrames(1);
  BuildSquare();
  auto* line = frame->GetComponent<engine::LineRenderer>();
  ASSERT_NE(line, nullptr);
  // Four corners plus a repeat of the first, which closes the loop.
  ASSERT_EQ(line->positionCount(), 5);
  EXPECT_EQ(line->WorldPoint(0), line->WorldPoint(4));
  EXPECT_LT(line->WorldPoint(0).x, -5.0f);  // outside the outer cells' corners
  EXPECT_GT(line->WorldPoint(2).y, 5.0f);
  EXPECT_NEAR(outline->GridOutlineBoundsSize().x, outline->GridOutlineBoundsSize().y, 1e-4f);
  EXPECT_GT(outline->GridOutlineBoundsSize().x, 10.0f);

  BuildHex();
  // A hexagon with 5 cells to a side has 6 * (2 * 5 - 1) = 54 outer edges, and one more point
  // closes the loop. The same LineRenderer is reused, so the square's points must be replaced.
  ASSERT_EQ(line->positionCount(), 55);
  EXPECT_EQ(line->WorldPoint(0), line->WorldPoint(54));
  engine::Vec2 size = outline->GridOutlineBoundsSize();
  // The middle row spans 8 * 1.02 + 1 = 9.16, and the rows span 8 * 0.77 + 1 = 7.16 in height.
  EXPECT_GT(size.x, 9.1f);  // about the middle row and its outer corners
  EXPECT_GT(size.y, 7.16f);
  EXPECT_LT(size.x, 10.0f);
}

TEST_F(Grid, HexCornerDirections) {
  struct Case {
    Vector2Int target;
    engine::Vec3 expected;
  };
  // Corners lie at distance 2 from the centre: 2 * cos 30 is 1.732 and 2 * sin 30 is 1. A target
  // that is no corner direction, such as {5, 5}, gives the bottom corner.
  const Case cases[] = {{{0, 1}, {0, 2}},         {{1, 1}, {1.732f, 1}},  {{1, -1}, {1.732f, -1}},
                        {{-1, 1}, {-1.732f, 1}},  {{-1, -1}, {-1.732f, -1}}, {{0, -1}, {0, -2}},
                        {{5, 5}, {0, -2}}};
  for (const Case& c : cases) {
    engine::Vec3 p = GridOutline::GetGridHexCellEdgePoint({0, 0, 0}, c.target, 2);
    EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
  }
}

}  // namespace
