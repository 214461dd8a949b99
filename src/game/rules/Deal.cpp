/*
 * Makes the random choices for dealt pieces and generated starting boards by drawing from the
 * caller's source. Board generation picks one colour, then visits cells from the bottom row up, x
 * ascending, and a shared cell routine draws presence, bomb and state. The square board is thinned
 * twice, along rows while filling and then along columns without further draws. The number and
 * order of draws decide what a seed produces, so reordering them can change later deals too.
 */
#include "game/rules/Deal.h"

#include <cstddef>

namespace Vantile::Rules {
namespace {

// A block of colour `colour` (or a bomb) with a random state, or none.
CellData RandomCell(int colour, int bombPicture, RandomSource& random) {
  // An empty cell uses up one draw, a block three: presence, bomb, state.
  if (random.Range(0.0f, 1.0f) >= StartBoard::kBlockChance) return {};
  const bool bomb = random.Range(0.0f, 1.0f) < StartBoard::kBombChance;
  const int picture = bomb ? bombPicture : colour;
  return CellData{picture, RandomBlockState(random)};
}

StartRows RandomHexCells(int bombPicture, RandomSource& random) {
  StartRows rows = EmptyStartRows(StartBoard::kHexRows);
  const int colour = random.Range(1, 6);
  for (int y = 0; y < StartBoard::kHexRows; ++y)
    for (int x = 0; x < StartBoard::kRowLength; ++x)
      if (IsHexStartCell(x, y)) rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = RandomCell(colour, bombPicture, random);
  return rows;
}

StartRows RandomSquareCells(int bombPicture, RandomSource& random) {
  StartRows rows = EmptyStartRows(StartBoard::kSquareRows);
  const int colour = random.Range(1, 6);
  int run = 0;
  for (auto& row : rows)
    for (CellData& cell : row) {
      // With kLongestRun at 4, the cell after five blocks is skipped without a draw;
      // EmptyStartRows has already left it empty.
      if (run > StartBoard::kLongestRun) {
        run = 0;
        continue;
      }
      cell = RandomCell(colour, bombPicture, random);
      run = cell.Type != 0 ? run + 1 : 0;
    }
  int vertical = 0;
  for (std::size_t x = 0; x < static_cast<std::size_t>(StartBoard::kRowLength); ++x)
    for (auto& row : rows) {
      CellData& cell = row[x];
      if (cell.Type == 0) {
        vertical = 0;
      } else if (++vertical > StartBoard::kLongestRun) {
        // The fifth block in a row is removed, so four remain and counting starts over at the next
        // cell.
        cell = {};
        vertical = 0;
      }
    }
  return rows;
}

}  // namespace

StartRows EmptyStartRows(int rows) {
  return StartRows(static_cast<std::size_t>(rows > 0 ? rows : 0), std::vector<CellData>(StartBoard::kRowLength));
}

int DealEntry(int entries, bool forceSinglePieceShape, RandomSource& random) {
  if (entries < 1) return -1;
  return forceSinglePieceShape ? 0 : random.Range(0, entries);
}

int DealTurns(bool hex, bool rotatable, bool symmetrical, RandomSource& random) {
  if (!rotatable) return 0;
  return random.Range(0, hex ? 2 : symmetrical ? 2 : 4);
}

bool IsHexStartCell(int x, int y) {
  if (y < 0 || y >= StartBoard::kHexRows) return false;
  // Row 0 spans x 4 to 8, row 4 spans 0 to 8 and row 8 spans 0 to 4.
  return y <= 4 ? x >= 4 - y && x <= 8 : x >= 0 && x <= 12 - y;
}

StartRows RandomStartCells(bool hex, int bombPicture, RandomSource& random) {
  return hex ? RandomHexCells(bombPicture, random) : RandomSquareCells(bombPicture, random);
}

int RandomBlockState(RandomSource& random) { return random.Range(0, 3); }

int CountBlocks(const StartRows& rows) {
  int count = 0;
  for (const auto& row : rows)
    for (const CellData& cell : row) count += cell.Type != 0 ? 1 : 0;
  return count;
}

}  // namespace Vantile::Rules
