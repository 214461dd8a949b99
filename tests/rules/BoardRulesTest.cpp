// The rules of the board on their own: cells and clearance values, which lines are full on both
// boards, the clear a drop makes and its points, and what a hit does to a block.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include "game/rules/BlockHit.h"
#include "game/rules/Board.h"
#include "game/rules/Scoring.h"

using Vantile::Vector2Int;
using Vantile::Rules::Board;
using Vantile::Rules::ClearResult;

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

Board Square() {
  Board b;
  b.BuildSquare(10, 10);
  return b;
}

// The box is 10 by 9, but only 61 of its 90 cells are on the board; the corner (0, 0), for one, is
// not.
Board Hex() {
  Board b;
  b.BuildHex(10, 9);
  return b;
}

// ASSERT_TRUE needs a void function and leaves only this helper when a cell is off the board. The
// calling test then goes on with the remaining cells unwritten.
void Fill(Board& b, const std::vector<Vector2Int>& cells, int value = 1) {
  for (const Vector2Int c : cells) ASSERT_TRUE(b.Set(c, value)) << c.x << "," << c.y;
}

int CountOnBoard(const Board& b) {
  int n = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) n += b.OnBoard({x, y}) ? 1 : 0;
  return n;
}

TEST(BoardRules, BoardsHaveTheirCellsAndLines) {
  struct Case {
    const char* name;
    Board board;
    int cells, rows, columns;
  };
  // The hex board's 18 columns are two families of nine diagonals, kept in one list.
  const Case cases[] = {{"square", Square(), 100, 10, 10}, {"hex", Hex(), 61, 9, 18}};
  for (const Case& c : cases) {
    EXPECT_EQ(CountOnBoard(c.board), c.cells) << c.name;
    EXPECT_EQ(c.board.Rows().size(), static_cast<size_t>(c.rows)) << c.name;
    EXPECT_EQ(c.board.Columns().size(), static_cast<size_t>(c.columns)) << c.name;
    // Every board cell lies on one row and on one line of each column family.
    std::multiset<Vector2Int> inRows, inColumns;
    // A multiset keeps repeated cells, so its size is the sum of the line lengths; a set would
    // hide a cell listed twice.
    for (const auto& line : c.board.Rows()) inRows.insert(line.begin(), line.end());
    for (const auto& line : c.board.Columns()) inColumns.insert(line.begin(), line.end());
    EXPECT_EQ(inRows.size(), static_cast<size_t>(c.cells)) << c.name;
    // The quotient is the number of column families: 10 / 10 = 1 for the square, 18 / 9 = 2 for
    // the hexagon, which makes 61 * 2 = 122 entries.
    EXPECT_EQ(inColumns.size(), static_cast<size_t>(c.cells * (c.columns / c.rows))) << c.name;
  }
}

TEST(BoardRules, HexLinesRunFromFiveToNineCells) {
  const Board b = Hex();
  std::vector<size_t> rowLengths, diagonalLengths;
  for (const auto& line : b.Rows()) rowLengths.push_back(line.size());
  for (const auto& line : b.Columns()) diagonalLengths.push_back(line.size());
  EXPECT_EQ(rowLengths, (std::vector<size_t>{5, 6, 7, 8, 9, 8, 7, 6, 5}));
  const std::vector<size_t> family{5, 6, 7, 8, 9, 8, 7, 6, 5};
  EXPECT_TRUE(std::equal(family.begin(), family.end(), diagonalLengths.begin()));
  // The second family starts at index 9. Its lengths read the same in both directions, so the
  // reversed comparison expects the same nine numbers.
  EXPECT_TRUE(std::equal(family.rbegin(), family.rend(), diagonalLengths.begin() + 9));
  EXPECT_EQ(b.HexDiagonals().backwardByCell.size(), 61u);
  EXPECT_EQ(b.HexDiagonals().forwardByCell.size(), 61u);
}

TEST(BoardRules, ValuesAreKeptOnlyOnBoardCells) {
  Board hex = Hex();
  EXPECT_EQ(hex.Value({0, 0}), -1);  // a corner of the box outside the hexagon
  EXPECT_FALSE(hex.Set({0, 0}, 1));
  EXPECT_EQ(hex.Value({0, 0}), -1);
  EXPECT_EQ(hex.Value({4, 4}), 0);
  EXPECT_TRUE(hex.Set({4, 4}, 2));
  EXPECT_EQ(hex.Value({4, 4}), 2);
  Board square = Square();
  // Each cell lies one step past a different side of the box, whose coordinates run from 0 to 9.
  for (const Vector2Int off : {Vector2Int{-1, 0}, Vector2Int{10, 0}, Vector2Int{0, 10}, Vector2Int{3, -1}}) {
    EXPECT_FALSE(square.Set(off, 1));
    EXPECT_EQ(square.Value(off), -1);
  }
  // A board that was never built has no cells, so reads give -1 and writes are refused.
  Board none;
  EXPECT_EQ(none.Value({0, 0}), -1);
  EXPECT_FALSE(none.Set({0, 0}, 1));
}

// A line is full when every cell holds a non-zero value: a preview (2) counts, as does a value
// written back to 0 undoing it.
TEST(BoardRules, LineFillFollowsEveryWrite) {
  for (const bool hex : {false, true}) {
    Board b = hex ? Hex() : Square();
    for (int family = 0; family < 2; ++family) {
      const auto& lines = family == 0 ? b.Rows() : b.Columns();
      for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        // Asks the board anew at each call, so the same check can follow each write below.
        const auto full = [&] { return family == 0 ? b.RowFull(i) : b.ColumnFull(i); };
        const auto& line = lines[static_cast<size_t>(i)];
        // Leaves out the last cell, which is then written as a preview to complete the line.
        Fill(b, std::vector<Vector2Int>(line.begin(), line.end() - 1));
        EXPECT_FALSE(full()) << hex << family << i;
        Fill(b, {line.back()}, 2);
        EXPECT_TRUE(full()) << hex << family << i;
        Fill(b, {line.front()}, 0);
        EXPECT_FALSE(full()) << hex << family << i;
        // Lines of the other family cross this one, so it must be emptied. Otherwise the square's
        // rows would leave column 1 filled, and its first check for a line that is not yet full
        // would fail.
        Fill(b, line, 0);
      }
    }
    // An index before the first line or just past the last one answers false.
    EXPECT_FALSE(b.RowFull(-1));
    EXPECT_FALSE(b.ColumnFull(static_cast<int>(b.Columns().size())));
  }
}

// A board box too large for bits reads its lines cell by cell, with the same answers.
TEST(BoardRules, ALargeBoardReadsItsLinesCellByCell) {
  Board b;
  // The box has 144 cells, more than 128 bits can hold.
  b.BuildSquare(12, 12);
  ASSERT_FALSE(b.Bits().Valid());
  std::vector<Vector2Int> row;
  for (int x = 0; x < 12; ++x) row.push_back({x, 4});
  Fill(b, row);
  // Fills column 3 except for (3, 4), which the row has already filled. The two full lines
  // therefore clear 12 + 12 - 1 = 23 distinct cells.
  Fill(b, {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 5}, {3, 6}, {3, 7}, {3, 8}, {3, 9}, {3, 10}, {3, 11}});
  const ClearResult r = b.FindClear(1);
  EXPECT_EQ(r.lines, 2);
  EXPECT_EQ(r.cells.size(), 23u);
  EXPECT_EQ(r.points, 2 * (1 + 23));
}

// The clear: cells of rows first then of columns, each once, in line order; points
// 2 x (piece cells + distinct cleared cells).
TEST(BoardRules, ClearsTakeEachCellOnceAndScore) {
  struct Case {
    const char* name;
    bool hex;
    std::vector<Vector2Int> filled;
    int pieceCells;
    int lines;
    size_t cells;
    int points;
  };
  std::vector<Vector2Int> row3, column7, rowsAndColumn, hexRow4, hexBackward4;
  for (int i = 0; i < 10; ++i) {
    row3.push_back({i, 3});
    column7.push_back({7, i});
  }
  rowsAndColumn = row3;
  rowsAndColumn.insert(rowsAndColumn.end(), column7.begin(), column7.end());
  // Row 4 and the backward line at x = 4 are nine cells long and meet at (4, 4), so together they
  // clear 9 + 9 - 1 = 17.
  for (int x = 0; x < 9; ++x) hexRow4.push_back({x, 4});
  for (int y = 0; y < 9; ++y) hexBackward4.push_back({4, y});
  std::vector<Vector2Int> hexCross = hexRow4;
  hexCross.insert(hexCross.end(), hexBackward4.begin(), hexBackward4.end());
  // Points are given for the piece even when nothing clears: 4 cells give 8. With the shared cell
  // counted once, the square cross gives 2 * (3 + 19) = 44 and the hex cross 2 * (2 + 17) = 38.
  const Case cases[] = {
      {"nothing full", false, {{0, 0}, {1, 0}}, 4, 0, 0, 8},
      {"nothing at all", false, {}, 0, 0, 0, 0},
      {"one row", false, row3, 1, 1, 10, 22},
      {"row and column share a cell", false, rowsAndColumn, 3, 2, 19, 44},
      {"hex row and backward line share a cell", true, hexCross, 2, 2, 17, 38},
  };
  for (const Case& c : cases) {
    Board b = c.hex ? Hex() : Square();
    for (const Vector2Int cell : c.filled) b.Set(cell, 1);
    const ClearResult r = b.FindClear(c.pieceCells);
    EXPECT_EQ(r.lines, c.lines) << c.name;
    EXPECT_EQ(r.cells.size(), c.cells) << c.name;
    EXPECT_EQ(r.points, c.points) << c.name;
    EXPECT_EQ(std::set<Vector2Int>(r.cells.begin(), r.cells.end()).size(), r.cells.size()) << c.name;
  }
  Board b = Square();
  Fill(b, rowsAndColumn);
  const ClearResult r = b.FindClear(1);
  ASSERT_EQ(r.cells.size(), 19u);
  EXPECT_TRUE(std::equal(row3.begin(), row3.end(), r.cells.begin()));
  // The row takes indices 0 to 9, including (7, 3). The column then adds its other nine cells from
  // the top of its order, so (7, 4) directly follows (7, 2).
  EXPECT_EQ(r.cells[10], (Vector2Int{7, 0}));
  EXPECT_EQ(r.cells.back(), (Vector2Int{7, 9}));
}

TEST(BoardRules, ScoreSumsSaturate) {
  using Vantile::Rules::ClearPoints;
  using Vantile::Rules::SaturatingAdd;
  struct Case {
    int a, b, sum;
  };
  // Covers sums one past a limit, which must stop there, and sums that land exactly on it, such as
  // kMax - 22 + 22. Adding kMax and kMin does not overflow and must give the plain -1.
  const Case cases[] = {{2, 3, 5},           {kMax - 21, 22, kMax}, {kMax, 1, kMax}, {kMax - 22, 22, kMax},
                        {kMin, -1, kMin},    {kMin + 1, -1, kMin},  {-5, 3, -2},     {kMax, kMin, -1}};
  for (const Case& c : cases) EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
  EXPECT_EQ(ClearPoints(4, 0), 8);
  EXPECT_EQ(ClearPoints(0, 0), 0);
  // A negative count scores 0 instead of taking points away.
  EXPECT_EQ(ClearPoints(-3, 0), 0);
  // Here the sum of the two counts overflows, whereas in the next check the sum fits and only the
  // doubling passes kMax. Both steps have to saturate.
  EXPECT_EQ(ClearPoints(kMax, 1), kMax);
  EXPECT_EQ(ClearPoints(kMax / 2 + 1, 0), kMax);
}

TEST(BoardRules, AHitTakesOneLayerOrTheBlock) {
  using Vantile::BlockState;
  using Vantile::Rules::HitOf;
  struct Case {
    BlockState state;
    bool bomb;
    bool empties, bombs;
    BlockState after;
  };
  // A layer shields both the block and its bomb: the hit changes the state and leaves the cell
  // filled. A bomb in Ice thus takes three hits, first to Cracked, then to Normal, and the third
  // empties the cell and sets off the bomb.
  const Case cases[] = {
      {BlockState::Normal, false, true, false, BlockState::Normal},
      {BlockState::Normal, true, true, true, BlockState::Normal},
      {BlockState::Ice, false, false, false, BlockState::Cracked},
      {BlockState::Ice, true, false, false, BlockState::Cracked},
      {BlockState::Cracked, true, false, false, BlockState::Normal},
      {BlockState::Exploding, true, false, false, BlockState::Normal},
  };
  for (const Case& c : cases) {
    const auto hit = HitOf(c.state, c.bomb);
    EXPECT_EQ(hit.emptiesCell, c.empties) << static_cast<int>(c.state) << c.bomb;
    EXPECT_EQ(hit.bombsAround, c.bombs) << static_cast<int>(c.state) << c.bomb;
    EXPECT_EQ(hit.layerAfter, c.after) << static_cast<int>(c.state) << c.bomb;
  }
}

TEST(BoardRules, ABombReachesSixHexOrEightSquareNeighbours) {
  using Vantile::Rules::BombReach;
  // The hex neighbours are compared in order as well as by value. Cells (3, 3) and (5, 5) are
  // absent because a hex step never moves x and y in the same direction.
  EXPECT_EQ(BombReach({4, 4}, true), (std::vector<Vector2Int>{{3, 4}, {3, 5}, {4, 5}, {5, 4}, {5, 3}, {4, 3}}));
  const auto square = BombReach({4, 4}, false);
  ASSERT_EQ(square.size(), 8u);
  EXPECT_EQ(std::set<Vector2Int>(square.begin(), square.end()).size(), 8u);
  // Eight distinct cells, all exactly one step away counting diagonals, can only be the full ring
  // around (4, 4), without the centre itself.
  for (const Vector2Int c : square) EXPECT_EQ(std::max(std::abs(c.x - 4), std::abs(c.y - 4)), 1);
  // Every hex neighbour of a cell inside the hexagon is a board cell.
  const Board hex = Hex();
  for (const Vector2Int c : BombReach({4, 4}, true)) EXPECT_TRUE(hex.OnBoard(c));
}

}  // namespace
