// The board's bits and clears against a plain model: a map of values written one cell at a time,
// whose lines are read cell by cell. Random writes of every kind of value (empty, filled,
// previewed, other values, off the board) on both boards, and on a box too large for bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <vector>

#include "game/rules/Board.h"

using Vantile::Bits128;
using Vantile::BoardBits;
using Vantile::Vector2Int;
using Vantile::Rules::Board;
using Vantile::Rules::ClearResult;

namespace {

struct Model {
  std::map<Vector2Int, int> values;  // board cells only

  bool Full(const Board::Line& line) const {
    return !line.empty() && std::all_of(line.begin(), line.end(), [&](Vector2Int c) { return values.at(c) != 0; });
  }
  // Rows first, then columns or diagonals; each full line adds its cells not taken yet, in order.
  ClearResult Clear(const Board& b, int pieceCells) const {
    ClearResult r;
    for (const auto* family : {&b.Rows(), &b.Columns()})
      for (const auto& line : *family) {
        if (!Full(line)) continue;
        ++r.lines;
        for (const Vector2Int c : line)
          if (std::find(r.cells.begin(), r.cells.end(), c) == r.cells.end()) r.cells.push_back(c);
      }
    const int cleared = r.lines >= 1 ? static_cast<int>(r.cells.size()) : 0;
    r.points = pieceCells + cleared >= 1 ? 2 * (pieceCells + cleared) : 0;
    return r;
  }
};

void ExpectSame(const Board& b, const Model& m, const char* name, int step) {
  for (int y = -1; y <= b.Height(); ++y)
    for (int x = -1; x <= b.Width(); ++x) {
      const Vector2Int c{x, y};
      const auto it = m.values.find(c);
      ASSERT_EQ(b.Value(c), it == m.values.end() ? -1 : it->second) << name << " step " << step << " at " << x << "," << y;
      const int bit = b.Bits().Index(c);
      if (bit < 0) continue;
      const Bits128 one = BoardBits::Bit(bit);
      const bool onBoard = it != m.values.end();
      ASSERT_EQ((b.Bits().cells() & one) != 0, onBoard) << name;
      ASSERT_EQ((b.Bits().filled() & one) != 0, onBoard && it->second != 0) << name << " step " << step;
      ASSERT_EQ((b.Bits().usable() & one) != 0, onBoard && (it->second == 0 || it->second == 2)) << name << " step " << step;
    }
  for (int i = 0; i < static_cast<int>(b.Rows().size()); ++i) ASSERT_EQ(b.RowFull(i), m.Full(b.Rows()[static_cast<size_t>(i)]));
  for (int i = 0; i < static_cast<int>(b.Columns().size()); ++i)
    ASSERT_EQ(b.ColumnFull(i), m.Full(b.Columns()[static_cast<size_t>(i)]));
  const ClearResult want = m.Clear(b, 3);
  const ClearResult got = b.FindClear(3);
  ASSERT_EQ(got.lines, want.lines) << name << " step " << step;
  ASSERT_EQ(got.cells, want.cells) << name << " step " << step;
  ASSERT_EQ(got.points, want.points) << name << " step " << step;
}

}  // namespace

TEST(BoardModel, BitsLinesAndClearsFollowEveryWrite) {
  struct Case {
    const char* name;
    bool hex;
    int width, height;
    bool bits;
  };
  const Case cases[] = {
      {"square", false, 10, 10, true},
      {"hex", true, 10, 9, true},
      {"square too large for bits", false, 12, 11, false},
      {"narrow square", false, 3, 7, true},
  };
  std::mt19937 random(20270105u);
  for (const Case& c : cases) {
    Board b;
    if (c.hex)
      b.BuildHex(c.width, c.height);
    else
      b.BuildSquare(c.width, c.height);
    ASSERT_EQ(b.Bits().Valid(), c.bits) << c.name;
    Model m;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        if (b.OnBoard({x, y})) m.values[{x, y}] = 0;
    // Mostly filled cells, so that lines fill up and clear; now and then a preview, another
    // value, or a write off the board, which must change nothing.
    std::discrete_distribution<int> kind({10, 14, 3, 1, 1, 1});
    std::uniform_int_distribution<int> x(-1, c.width), y(-1, c.height);
    for (int step = 0; step < 3000; ++step) {
      const Vector2Int at{x(random), y(random)};
      const int value = std::array<int, 6>{0, 1, 2, 3, -4, 7}[static_cast<size_t>(kind(random))];
      const bool onBoard = m.values.count(at) != 0;
      ASSERT_EQ(b.Set(at, value), onBoard) << c.name;
      if (onBoard) m.values[at] = value;
      // Emptying a full line now and then keeps the board from filling up for good.
      if (step % 7 == 0)
        for (const Vector2Int cell : b.FindClear(0).cells) {
          b.Set(cell, 0);
          m.values[cell] = 0;
        }
      ExpectSame(b, m, c.name, step);
    }
  }
}

// A clear collected into a result that already holds cells adds only the new ones, and keeps
// the cells it held.
TEST(BoardModel, ACollectAddsToTheResultItIsGiven) {
  for (const bool hex : {false, true}) {
    Board b;
    if (hex)
      b.BuildHex(10, 9);
    else
      b.BuildSquare(10, 10);
    for (const auto& line : {b.Rows()[4], b.Columns()[3]})
      for (const Vector2Int c : line) b.Set(c, 1);
    ClearResult once = b.FindClear(1);
    ClearResult twice;
    b.CollectFullRows(twice);
    b.CollectFullColumns(twice);
    const size_t afterFirst = twice.cells.size();
    b.CollectFullRows(twice);
    EXPECT_EQ(twice.cells.size(), afterFirst) << hex;
    EXPECT_EQ(twice.lines, once.lines + 1) << hex;
    EXPECT_EQ(twice.cells, once.cells) << hex;
    twice.Reset();
    EXPECT_TRUE(twice.cells.empty());
    b.CollectFullColumns(twice);
    EXPECT_EQ(twice.cells, b.Columns()[3]) << hex;
  }
}
