#pragma once
// The deal's choices: which catalogue entry a tray slot gets, how a freshly dealt piece is
// turned, and the random starting boards of levels without a level file. Every draw comes from
// the source the caller hands in, in a fixed order, so a seeded game deals the same again.
#include <vector>

#include "game/rules/CellData.h"
#include "game/rules/Random.h"

namespace Vantile::Rules {

// A starting board: rows of cells, row 0 at the bottom.
using StartRows = std::vector<std::vector<CellData>>;

// The entry of a catalogue of `entries` shapes dealt next: every entry equally likely, the single
// cell (entry 0) included; entry 0 without a draw when the single cell is forced. -1, without a
// draw, for an empty catalogue.
int DealEntry(int entries, bool forceSinglePieceShape, RandomSource& random);

// The turns a dealt piece is given at once: hex pieces 0 or 1 half turn; square pieces 0 to 3
// quarter turns, or 0 to 1 when a half turn maps them onto themselves. A piece that may not be
// turned gets 0 and draws nothing.
int DealTurns(bool hex, bool rotatable, bool symmetrical, RandomSource& random);

// The random starting boards.
struct StartBoard {
  static constexpr int kRowLength = 10;
  static constexpr int kSquareRows = 10;
  static constexpr int kHexRows = 9;
  // A cell holds a block with this chance, and a block is a bomb with the second one.
  static constexpr float kBlockChance = 0.3f;
  static constexpr float kBombChance = 0.33f;
  // A run of blocks longer than this would hand the player a line almost for free.
  static constexpr int kLongestRun = 4;
};

// `rows` rows of empty cells.
StartRows EmptyStartRows(int rows);

// Whether (x, y) is a cell of the hex board: row y holds 9 - |y - 4| cells.
bool IsHexStartCell(int x, int y);

// Rows of kRowLength cells, row 0 at the bottom (kSquareRows or kHexRows of them). One colour
// (1 to 5) for the whole board; a block's state is normal, cracked or ice; a bomb shows
// `bombPicture`. On the square board runs of blocks are cut short: after kLongestRun + 1 blocks
// in row order a cell stays empty, and no column keeps more than kLongestRun in a row (both
// counters carry over from one row or column to the next). On the hex board only its 61 cells.
StartRows RandomStartCells(bool hex, int bombPicture, RandomSource& random);

// A block's random state: normal, cracked or ice.
int RandomBlockState(RandomSource& random);

// How many cells hold a block.
int CountBlocks(const StartRows& rows);

}  // namespace Vantile::Rules
