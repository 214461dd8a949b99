// The deal's choices against a scripted random source: which draws each choice asks for, in
// which order, and what it makes of the answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "game/rules/Deal.h"

using Vantile::CellData;
using Vantile::Rules::RandomSource;
using Vantile::Rules::StartBoard;
namespace Rules = Vantile::Rules;

namespace {

// Answers from a script (or a fixed answer once it runs out) and writes down every draw asked.
class ScriptedRandom final : public RandomSource {
 public:
  std::deque<float> answers;
  float otherwise = 0;
  std::vector<std::string> asked;

  int Range(int min, int maxExclusive) override {
    asked.push_back("int " + std::to_string(min) + " " + std::to_string(maxExclusive));
    return std::clamp(min + static_cast<int>(Next()), min, std::max(min, maxExclusive - 1));
  }
  float Range(float min, float maxInclusive) override {
    asked.push_back("float");
    return std::clamp(Next(), min, maxInclusive);
  }

 private:
  float Next() {
    if (answers.empty()) return otherwise;
    const float a = answers.front();
    answers.pop_front();
    return a;
  }
};

// A small generator of our own for the tests: the same numbers on every machine.
class CountingRandom final : public RandomSource {
 public:
  explicit CountingRandom(unsigned seed) : state_(seed * 2654435761u + 1u) {}
  int draws = 0;
  int Range(int min, int maxExclusive) override {
    ++draws;
    return maxExclusive <= min ? min : min + static_cast<int>(Step() % static_cast<unsigned>(maxExclusive - min));
  }
  float Range(float min, float maxInclusive) override {
    ++draws;
    return min + (maxInclusive - min) * static_cast<float>(Step() % 1001u) / 1000.0f;
  }

 private:
  unsigned Step() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  unsigned state_;
};

}  // namespace

TEST(Deal, AnEntryIsDrawnOverTheWholeCatalogueUnlessTheSingleCellIsForced) {
  struct Case {
    int entries;
    bool force;
    float answer;
    int want;
    std::vector<std::string> asked;
  };
  const Case cases[] = {
      {4, false, 2, 2, {"int 0 4"}},
      {4, false, 0, 0, {"int 0 4"}},  // the single cell is one of the entries drawn
      {4, true, 3, 0, {}},
      {1, false, 0, 0, {"int 0 1"}},
      {0, false, 0, -1, {}},
      {0, true, 0, -1, {}},
      {-3, false, 0, -1, {}},
  };
  for (const Case& c : cases) {
    ScriptedRandom random;
    random.answers = {c.answer};
    EXPECT_EQ(Rules::DealEntry(c.entries, c.force, random), c.want) << c.entries << " " << c.force;
    EXPECT_EQ(random.asked, c.asked) << c.entries << " " << c.force;
  }
}

TEST(Deal, ADealtPieceIsTurnedAmongItsOwnOrientations) {
  struct Case {
    bool hex, rotatable, symmetrical;
    std::vector<std::string> asked;
  };
  const Case cases[] = {
      {false, true, false, {"int 0 4"}},
      {false, true, true, {"int 0 2"}},
      {true, true, false, {"int 0 2"}},
      {true, true, true, {"int 0 2"}},
      {false, false, false, {}},
      {true, false, false, {}},
  };
  for (const Case& c : cases) {
    ScriptedRandom random;
    random.answers = {3};
    const int turns = Rules::DealTurns(c.hex, c.rotatable, c.symmetrical, random);
    EXPECT_EQ(random.asked, c.asked) << c.hex << c.rotatable << c.symmetrical;
    // The answer is taken as it comes, within the range asked.
    const int most = c.asked.empty() ? 0 : c.asked[0] == "int 0 4" ? 3 : 1;
    EXPECT_EQ(turns, most) << c.hex << c.rotatable << c.symmetrical;
  }
}

// With every cell drawn a block, the cuts alone shape the square board: in row order a cell after
// five blocks stays empty (the count carries from row to row), then no column keeps a fifth block
// in a row (carried from column to column).
TEST(Deal, ASquareStartingBoardCutsItsRunsShort) {
  ScriptedRandom random;
  random.answers = {2};  // the colour: 1 + 2
  random.otherwise = 0;  // a block, a bomb (0 < the bomb chance), state 0
  const auto rows = Rules::RandomStartCells(false, 6, random);
  ASSERT_EQ(rows.size(), static_cast<size_t>(StartBoard::kSquareRows));
  std::vector<std::vector<int>> rowOrder(10, std::vector<int>(10));
  int run = 0;
  for (int i = 0; i < 100; ++i) {
    const bool cut = run > 4;
    rowOrder[static_cast<size_t>(i / 10)][static_cast<size_t>(i % 10)] = cut ? 0 : 1;
    run = cut ? 0 : run + 1;
  }
  int vertical = 0;
  for (size_t x = 0; x < 10; ++x)
    for (size_t y = 0; y < 10; ++y) {
      int& cell = rowOrder[y][x];
      if (cell == 0) {
        vertical = 0;
      } else if (++vertical > 4) {
        cell = 0;
        vertical = 0;
      }
    }
  int blocks = 0;
  for (size_t y = 0; y < 10; ++y)
    for (size_t x = 0; x < 10; ++x) {
      const CellData cell = rows[y][x];
      EXPECT_EQ(cell.Type != 0, rowOrder[y][x] == 1) << x << "," << y;
      if (cell.Type == 0) continue;
      ++blocks;
      EXPECT_EQ(cell.Type, 6);  // every block a bomb
      EXPECT_EQ(cell.State, 0);
    }
  EXPECT_EQ(Rules::CountBlocks(rows), blocks);
  // The colour, then per cell tried: the block, the bomb and the state.
  const int tried = 100 - 16;  // every sixth cell in row order is skipped without a draw
  EXPECT_EQ(random.asked.size(), static_cast<size_t>(1 + 3 * tried));
}

// No block drawn: the board stays empty and each cell asks one draw (hex: its 61 cells only).
TEST(Deal, AStartingBoardWithoutBlocksAsksOneDrawACell) {
  for (const bool hex : {false, true}) {
    ScriptedRandom random;
    random.otherwise = 1;  // never below the block chance
    const auto rows = Rules::RandomStartCells(hex, 6, random);
    ASSERT_EQ(rows.size(), static_cast<size_t>(hex ? StartBoard::kHexRows : StartBoard::kSquareRows));
    EXPECT_EQ(Rules::CountBlocks(rows), 0);
    EXPECT_EQ(random.asked.size(), hex ? 1u + 61u : 1u + 100u);
    EXPECT_EQ(random.asked.front(), "int 1 6");
  }
}

// Over many sources: one colour, bombs with their picture, states normal to ice, hex blocks on
// the hex board only, and short runs on the square board.
TEST(Deal, RandomStartingBoardsKeepTheirRules) {
  int hexCells = 0;
  for (int y = -1; y <= 9; ++y)
    for (int x = -1; x <= 10; ++x) hexCells += Rules::IsHexStartCell(x, y) ? 1 : 0;
  EXPECT_EQ(hexCells, 61);
  int blocks = 0, bombs = 0;
  for (const bool hex : {false, true})
    for (unsigned seed = 1; seed <= 200; ++seed) {
      CountingRandom random(seed);
      const auto rows = Rules::RandomStartCells(hex, 9, random);
      int colour = 0, longestColumn = 0;
      for (size_t x = 0; x < 10; ++x) {
        int column = 0;
        for (size_t y = 0; y < rows.size(); ++y) {
          const CellData c = rows[y][x];
          column = c.Type != 0 ? column + 1 : 0;
          longestColumn = std::max(longestColumn, column);
          if (c.Type == 0) continue;
          ++blocks;
          EXPECT_TRUE(!hex || Rules::IsHexStartCell(static_cast<int>(x), static_cast<int>(y))) << seed;
          EXPECT_TRUE(c.State >= 0 && c.State <= 2) << seed;
          if (c.Type == 9) {
            ++bombs;
            continue;
          }
          EXPECT_TRUE(c.Type >= 1 && c.Type <= 5) << seed;
          EXPECT_TRUE(colour == 0 || colour == c.Type) << "one colour a board, seed " << seed;
          colour = c.Type;
        }
      }
      if (!hex) {
        EXPECT_LE(longestColumn, StartBoard::kLongestRun) << seed;
      }
    }
  // About 30% of the cells hold a block, a third of them bombs.
  EXPECT_GT(blocks, 200 * (100 + 61) / 5);
  EXPECT_LT(blocks, 200 * (100 + 61) * 2 / 5);
  EXPECT_GT(bombs, blocks / 5);
  EXPECT_LT(bombs, blocks / 2);
}
