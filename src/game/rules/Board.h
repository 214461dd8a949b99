#pragma once
// The board as the rules see it: which cells of its box are board cells, each one's clearance
// value (0 empty, 1 filled, 2 previewed; -1 off the board), the lines (rows and columns on the
// square board; on the hex board 9 rows and 18 diagonals, 0-8 backward and 9-17 forward), which
// lines are full, and the clear a drop makes. A write costs a few bit operations: whether a line
// is full is read from the bits when asked, never rescanned per cell. Plain C++.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "game/Vector2Int.h"
#include "game/rules/BoardBits.h"
#include "game/rules/Scoring.h"

namespace Vantile::Rules {

// The cells a drop clears: those of every full line, each once, in the order they were first
// found (rows first, then columns or diagonals), how many lines were full, and the points.
struct ClearResult {
  std::vector<Vector2Int> cells;
  int lines = 0;
  int points = 0;
  Bits128 taken = 0;  // the bits of `cells` (on a board with bits)

  // Empty again, keeping the room of `cells` for the next clear.
  void Reset() {
    cells.clear();
    lines = points = 0;
    taken = 0;
  }
};

class Board {
 public:
  using Line = std::vector<Vector2Int>;
  // (line index within its family, position within that line)
  using LinePosition = std::pair<int, int>;
  static constexpr int kHexRadius = 4;
  static constexpr int kHexLinesPerFamily = 9;

  // The hex board's diagonals: 9 backward and 9 forward lines, and each cell's place in both.
  struct HexLines {
    std::vector<Line> backward;
    std::vector<Line> forward;
    std::map<Vector2Int, LinePosition> backwardByCell;
    std::map<Vector2Int, LinePosition> forwardByCell;
  };
  static HexLines MakeHexLines();

  // A `width` x `height` square board, every cell empty.
  void BuildSquare(int width, int height);
  // The 61-cell hex board in a `width` x `height` box (axial (q, r) stored as (q + 4, r + 4)),
  // every cell empty.
  void BuildHex(int width, int height);

  bool Hex() const { return _hex; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  bool OnBoard(Vector2Int c) const {
    const int i = Index(c);
    return i >= 0 && _cellBit[static_cast<size_t>(i)] != kOffBoard;
  }
  // On a board with bits the values 0, 1 and 2 live in the bits alone (a write is a few bit
  // operations); any other value is kept beside them.
  int Value(Vector2Int c) const {
    const int i = Index(c);
    if (i < 0) return -1;
    const int bit = _cellBit[static_cast<size_t>(i)];
    if (bit < 0 || (_otherValues & BoardBits::Bit(bit)) != 0)
      return _values[static_cast<size_t>(i)];
    const Bits128 b = BoardBits::Bit(bit);
    return (_bits.filled() & b) == 0 ? 0 : (_bits.usable() & b) != 0 ? 2 : 1;
  }
  // False (and nothing written) for a coordinate that is not a board cell.
  bool Set(Vector2Int c, int value) {
    const int i = Index(c);
    if (i < 0) return false;
    // The game's writes (0, 1 and 2 on a cell with a bit): the cell's own mask, no shift.
    const Bits128 mask = _cellMask[static_cast<size_t>(i)];
    if (mask != 0 && static_cast<unsigned>(value) <= 2u) {
      _bits.WriteMask(mask, value);
      if (_otherValues != 0) _otherValues &= ~mask;
      return true;
    }
    return SetOther(i, value);
  }
  const BoardBits& Bits() const { return _bits; }

  const std::vector<Line>& Rows() const { return _rows; }
  // Square: the columns; hex: the 18 diagonals.
  const std::vector<Line>& Columns() const { return _columns; }
  // The diagonals of the hex board (empty on the square one).
  const HexLines& HexDiagonals() const { return _hexLines; }

  // A line is full when every one of its cells holds a non-zero value.
  bool RowFull(int row) const { return LineFull(_rows, _rowMasks, row); }
  bool ColumnFull(int column) const { return LineFull(_columns, _columnMasks, column); }

  // The full rows (then the full columns) added to `result`, their new cells appended.
  void CollectFullRows(ClearResult& result) const { Collect(_rows, _rowScan, result); }
  void CollectFullColumns(ClearResult& result) const { Collect(_columns, _columnScan, result); }
  // The whole clear of a drop of `pieceCells` cells, points by the scoring rule.
  ClearResult FindClear(int pieceCells) const;
  static void Score(ClearResult& result, int pieceCells) {
    result.points = ClearPoints(pieceCells, result.lines >= 1 ? static_cast<int>(result.cells.size()) : 0);
  }

 private:
  // Per line: its cells as bits (0 for a line that can never be full) and whether its cells go
  // up or down the bits, so that a clear lists them by walking the bits in the line's own order.
  enum class Order { Up, Down, ByCells };
  struct LineMask {
    Bits128 bits = 0;
    Order order = Order::ByCells;
    int index = 0;  // the line's place in its family
    int cells = 0;  // how many cells it has
  };
  int Index(Vector2Int c) const {
    // One unsigned compare per axis also refuses negative coordinates.
    if (static_cast<unsigned>(c.x) >= static_cast<unsigned>(_width) ||
        static_cast<unsigned>(c.y) >= static_cast<unsigned>(_height))
      return -1;
    return c.y * _width + c.x;
  }
  // Set for a cell without a bit, off the board, or a value other than 0, 1 and 2.
  bool SetOther(int index, int value);
  void Reset(int width, int height, bool hex);
  // After the lines: the cells (all empty), the bits and the line masks.
  void BuildCells();
  std::vector<LineMask> MasksOf(const std::vector<Line>& lines) const;
  // The lines that can be full, the ones a clear looks at.
  static std::vector<LineMask> ScanOf(const std::vector<LineMask>& masks);
  bool LineFull(const std::vector<Line>& lines, const std::vector<LineMask>& masks, int index) const {
    if (index < 0 || index >= static_cast<int>(lines.size())) return false;
    if (!_bits.Valid()) return LineFullCellByCell(lines[static_cast<size_t>(index)]);
    const Bits128 mask = masks[static_cast<size_t>(index)].bits;
    return mask != 0 && (_bits.filled() & mask) == mask;
  }
  // A box too large for bits: the cells one by one.
  bool LineFullCellByCell(const Line& line) const;
  // `scan`: the family's lines that can be full (every line on a board without bits).
  void Collect(const std::vector<Line>& lines, const std::vector<LineMask>& scan, ClearResult& result) const;

  bool _hex = false;
  int _width = 0;
  int _height = 0;
  static constexpr int16_t kOffBoard = -2;
  static constexpr int16_t kNoBit = -1;  // a board cell of a box too large for bits

  std::vector<int> _values;      // the cells without bits and the other values
  Bits128 _otherValues = 0;      // cells whose value is not 0, 1 or 2
  std::vector<int16_t> _cellBit;  // per cell of the box: its bit, kNoBit or kOffBoard
  std::vector<Bits128> _cellMask;  // per cell of the box: its bit as a mask, 0 without one
  BoardBits _bits;
  std::vector<Line> _rows;
  std::vector<Line> _columns;
  std::vector<LineMask> _rowMasks;
  std::vector<LineMask> _columnMasks;
  std::vector<LineMask> _rowScan;
  std::vector<LineMask> _columnScan;
  std::array<Vector2Int, BoardBits::kCapacity> _cellOfBit{};
  HexLines _hexLines;
};

}  // namespace Vantile::Rules
