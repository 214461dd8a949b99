/*
 * Checks the piece-fit search on square and hex boards: which cell values a piece may cover, the
 * order anchors are tried, and which orientation is reported. The helpers turn a set of free cells
 * into a board through a callback giving 0 for free, 1 for filled and -1 for off the hexagon. The
 * tests then climb from one anchor check, through a whole-board scan that keeps at most two
 * placements, to the search over rotations. Expected placements list board cells in the order of
 * the piece's own cells, anchor first.
 */
#include "game/rules/FitScan.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

using Vantile::CellStructure;
using Vantile::FitScan;
using Vantile::Placement;
using Vantile::Vector2Int;

namespace {

// A 10 x 10 square board: every cell filled except `free`, which hold `freeValue`.
FitScan::Board SquareBoard(const std::set<Vector2Int>& free, int freeValue = 0) {
  // The callback holds references to this function's parameters, so it must not be called once
  // this function has returned.
  return FitScan::Board(10, 10, [&](Vector2Int c) { return free.count(c) ? freeValue : 1; });
}

FitScan::Board EmptySquareBoard() {
  return FitScan::Board(10, 10, [](Vector2Int) { return 0; });
}

// The 61-cell hex board in axial coordinates: columns of equal x, y ascending, in x order.
std::vector<std::vector<Vector2Int>> HexColumns() {
  // Column x runs from y = max(0, 4 - x) to min(8, 12 - x): five cells in columns 0 and 8, nine in
  // column 4.
  std::vector<std::vector<Vector2Int>> columns(9);
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y)
      if (x + y >= 4 && x + y <= 12) columns[static_cast<size_t>(x)].push_back({x, y});
  return columns;
}

// These bounds must match the ones in HexColumns, or the scan would visit cells that the board
// calls off limits.
bool OnHexBoard(Vector2Int c) {
  return c.x >= 0 && c.x < 9 && c.y >= 0 && c.y < 9 && c.x + c.y >= 4 && c.x + c.y <= 12;
}

FitScan::Board HexBoard(const std::set<Vector2Int>& free, bool allFree = false) {
  // The box is one column wider than the hexagon, so x = 9 lies inside it and gets its -1 from the
  // callback.
  return FitScan::Board(10, 9, [&](Vector2Int c) {
    if (!OnHexBoard(c)) return -1;
    return allFree || free.count(c) ? 0 : 1;
  });
}

const CellStructure kSingle{{0, 0}};
const CellStructure kLine2{{0, 0}, {1, 0}};
// An L of three: (0,0), (0,1), (1,1): a quarter turn gives four different looks.
const CellStructure kCorner{{0, 0}, {0, 1}, {1, 1}};

}  // namespace

TEST(FitScanTest, AnchorTestTreatsOnlyEmptyAndPreviewedCellsAsUsable) {
  struct Case {
    int value;
    bool usable;
  };
  for (const Case c : {Case{0, true}, Case{2, true}, Case{1, false}, Case{-1, false},
                       Case{3, false}}) {
    // The callback ignores the coordinate, so both cells of the pair see the same value and only
    // that value decides the outcome.
    const auto read = [&](Vector2Int) { return c.value; };
    EXPECT_EQ(FitScan::CheckFitAtLocation(read, {3, 3}, kLine2, false).has_value(), c.usable)
        << "clearance value " << c.value;
  }
}

// From anchor (4, 5), the piece cell (0, 1) lands on (4, 4) on a square board, where y is
// subtracted, and on (4, 6) on a hex board, where it is added.
TEST(FitScanTest, AnchorTestMapsSquareRowsDownAndHexRowsUp) {
  const auto free = [](Vector2Int) { return 0; };
  const CellStructure cells{{0, 0}, {1, 0}, {0, 1}};
  EXPECT_EQ(FitScan::CheckFitAtLocation(free, {4, 5}, cells, false),
            (Placement{{4, 5}, {5, 5}, {4, 4}}));
  EXPECT_EQ(FitScan::CheckFitAtLocation(free, {4, 5}, cells, true),
            (Placement{{4, 5}, {5, 5}, {4, 6}}));
}

TEST(FitScanTest, BoardReadsMinusOneOutsideItsBox) {
  const auto board = EmptySquareBoard();
  EXPECT_EQ(board.Value({0, 0}), 0);
  EXPECT_EQ(board.Value({9, 9}), 0);
  // Each probe is one step past a different side of the box.
  for (Vector2Int c : {Vector2Int{-1, 0}, Vector2Int{0, -1}, Vector2Int{10, 0}, Vector2Int{0, 10}})
    EXPECT_EQ(board.Value(c), -1);
}

// x advances before y, so the second placement is (1, 0) and not (0, 1).
TEST(FitScanTest, EmptyBoardGivesTheFirstTwoPlacementsInRowOrder) {
  std::vector<Placement> found;
  EXPECT_TRUE(FitScan::ScanSquare(EmptySquareBoard(), kSingle, found));
  EXPECT_EQ(found, (std::vector<Placement>{{{0, 0}}, {{1, 0}}}));

  const auto fit = FitScan::SquareOnAnyRotation(EmptySquareBoard(), kSingle, false, true);
  EXPECT_TRUE(fit.fits);
  EXPECT_EQ(fit.fitRotation, 0);
  EXPECT_EQ(fit.firstTwoFittedShapeCoordinates, found);
}

// An anchor on row 0 would need (x, -1), which reads -1. The three old entries must be gone, since
// callers may reuse the vector.
TEST(FitScanTest, ScanRestartsItsListAndStopsAfterTwo) {
  std::vector<Placement> found{{{7, 7}}, {{8, 8}}, {{9, 9}}};
  // A vertical pair anchored on its top cell: anchors start on row 1.
  EXPECT_TRUE(FitScan::ScanSquare(EmptySquareBoard(), {{0, 0}, {0, 1}}, found));
  EXPECT_EQ(found, (std::vector<Placement>{{{0, 1}, {0, 0}}, {{1, 1}, {1, 0}}}));
}

TEST(FitScanTest, OnlyFreeCellNineNine) {
  const auto board = SquareBoard({{9, 9}});
  const auto single = FitScan::SquareOnAnyRotation(board, kSingle, false, true);
  EXPECT_TRUE(single.fits);
  EXPECT_EQ(single.fitRotation, 0);
  EXPECT_EQ(single.firstTwoFittedShapeCoordinates, (std::vector<Placement>{{{9, 9}}}));

  // Anchored on (9, 9), the pair needs (10, 9) as it lies, which is outside, or (9, 8) when
  // turned, which is filled. A failed search reports rotation -1 and an empty list.
  const auto pair = FitScan::SquareOnAnyRotation(board, kLine2, true, true);
  EXPECT_FALSE(pair.fits);
  EXPECT_EQ(pair.fitRotation, -1);
  EXPECT_TRUE(pair.firstTwoFittedShapeCoordinates.empty());
}

TEST(FitScanTest, TurnedPairIsTheHintWhenItIsTheOnlyPlacement) {
  const auto board = SquareBoard({{4, 4}, {4, 3}});
  // A quarter turn takes (1, 0) to (0, 1), and subtracting y puts that cell on (4, 3).
  const auto fit = FitScan::SquareOnAnyRotation(board, kLine2, true, true);
  EXPECT_TRUE(fit.fits);
  EXPECT_EQ(fit.fitRotation, 1);
  EXPECT_EQ(fit.firstTwoFittedShapeCoordinates, (std::vector<Placement>{{{4, 4}, {4, 3}}}));

  const auto fixed = FitScan::SquareOnAnyRotation(board, kLine2, false, true);
  EXPECT_FALSE(fixed.fits);
  EXPECT_EQ(fixed.fitRotation, -1);
  EXPECT_TRUE(fixed.firstTwoFittedShapeCoordinates.empty());
}

TEST(FitScanTest, PreviewedCellsCountAsFree) {
  const auto board = SquareBoard({{4, 4}, {5, 4}}, 2);
  const auto fit = FitScan::SquareOnAnyRotation(board, kLine2, true, true);
  EXPECT_EQ(fit.fitRotation, 0);
  EXPECT_EQ(fit.firstTwoFittedShapeCoordinates, (std::vector<Placement>{{{4, 4}, {5, 4}}}));
}

TEST(FitScanTest, FitRotationIsTheFirstClockwiseOrientationThatFits) {
  // The corner's cells land on (X, Y), (X, Y-1), (X+1, Y-1) as it lies; each quarter turn
  // (x, y) -> (-y, x) moves the other two cells.
  struct Case {
    std::set<Vector2Int> free;
    int fitRotation;
  };
  const std::vector<Case> cases{
      {{{2, 2}, {2, 1}, {3, 1}}, 0},
      {{{2, 2}, {1, 2}, {1, 1}}, 1},   // turned once: (0,0), (-1,0), (-1,1)
      {{{2, 2}, {2, 3}, {1, 3}}, 2},   // turned twice: (0,0), (0,-1), (-1,-1)
      {{{2, 2}, {3, 2}, {3, 3}}, 3},   // turned three times: (0,0), (1,0), (1,-1)
  };
  for (const auto& c : cases) {
    const auto fit = FitScan::SquareOnAnyRotation(SquareBoard(c.free), kCorner, true, false);
    EXPECT_TRUE(fit.fits);
    EXPECT_EQ(fit.fitRotation, c.fitRotation);
    // This must be an ASSERT, because front() on an empty vector is undefined.
    ASSERT_EQ(fit.firstTwoFittedShapeCoordinates.size(), 1u);
    const auto& placement = fit.firstTwoFittedShapeCoordinates.front();
    // Compared as sets, since only the cells covered matter here, not their order.
    EXPECT_EQ(std::set<Vector2Int>(placement.begin(), placement.end()), c.free);
  }
  // A symmetrical piece is only tried in two orientations: the third one is never reached.
  const auto fit = FitScan::SquareOnAnyRotation(SquareBoard(cases[2].free), kCorner, true, true);
  EXPECT_FALSE(fit.fits);
}

TEST(FitScanTest, HintKeepsTheUnturnedPlacementsWhenThereAreSeveral) {
  // As it lies the pair fits once at (0,0)-(1,0); turned it fits once more at (9,9)-(9,8).
  const auto board = SquareBoard({{0, 0}, {1, 0}, {9, 9}, {9, 8}});
  // The list has room for a second placement, yet the turned one is left out: all entries belong
  // to the orientation in fitRotation.
  const auto fit = FitScan::SquareOnAnyRotation(board, kLine2, true, true);
  EXPECT_EQ(fit.fitRotation, 0);
  EXPECT_EQ(fit.firstTwoFittedShapeCoordinates, (std::vector<Placement>{{{0, 0}, {1, 0}}}));
}

TEST(FitScanTest, HexScanFollowsTheColumnTableAndOnlyBoardCells) {
  const auto columns = HexColumns();
  std::vector<Placement> found;
  EXPECT_TRUE(FitScan::ScanHex(HexBoard({}, true), columns, kSingle, found));
  // Column 0 holds (0, 4) ... (0, 8).
  EXPECT_EQ(found, (std::vector<Placement>{{{0, 4}}, {{0, 5}}}));

  // The row pair cannot start on (8, 4), the last cell of its row.
  EXPECT_TRUE(FitScan::ScanHex(HexBoard({{8, 4}, {8, 3}}), columns, kLine2, found) == false);
  EXPECT_TRUE(found.empty());
}

TEST(FitScanTest, HexPieceTriesAHalfTurnOnlyWhenRotatable) {
  const auto columns = HexColumns();
  // The triangle (0,0), (1,0), (0,1) points up; turned, (0,0), (-1,0), (0,-1), it points down
  // and only then fits the three free cells.
  const CellStructure triangle{{0, 0}, {1, 0}, {0, 1}};
  const auto board = HexBoard({{4, 4}, {3, 4}, {4, 3}});
  // Here rotation 1 means a half turn, not the quarter turn of square boards. Unturned, an anchor
  // on (4, 4) would need (5, 4) and (4, 5), both filled.
  const auto turned = FitScan::HexOnAnyRotation(board, columns, triangle, true);
  EXPECT_TRUE(turned.fits);
  EXPECT_EQ(turned.fitRotation, 1);
  EXPECT_EQ(turned.firstTwoFittedShapeCoordinates,
            (std::vector<Placement>{{{4, 4}, {3, 4}, {4, 3}}}));

  const auto fixed = FitScan::HexOnAnyRotation(board, columns, triangle, false);
  EXPECT_FALSE(fixed.fits);
  EXPECT_EQ(fixed.fitRotation, -1);
}

TEST(FitScanTest, EmptyBoardBoxFitsNothing) {
  std::vector<Placement> found{{{1, 1}}};
  EXPECT_FALSE(FitScan::ScanSquare(FitScan::Board(), kSingle, found));
  EXPECT_TRUE(found.empty());
  // The callback calls every cell free, so only the box of zero width and negative height can make
  // this fail.
  EXPECT_FALSE(FitScan::SquareOnAnyRotation(FitScan::Board(0, -3, [](Vector2Int) { return 0; }),
                                            kSingle, true, false)
                   .fits);
}
