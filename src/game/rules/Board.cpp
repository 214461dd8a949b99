#include "game/rules/Board.h"

#include <algorithm>
#include <set>

#include "game/rules/Scoring.h"

namespace Vantile::Rules {

void Board::Reset(int width, int height, bool hex) {
  *this = Board{};
  _hex = hex;
  _width = std::max(0, width);
  _height = std::max(0, height);
}

void Board::BuildSquare(int width, int height) {
  Reset(width, height, false);
  _rows.assign(static_cast<size_t>(_height), Line(static_cast<size_t>(_width)));
  _columns.assign(static_cast<size_t>(_width), Line(static_cast<size_t>(_height)));
  for (int y = 0; y < _height; ++y)
    for (int x = 0; x < _width; ++x) {
      _rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = {x, y};
      _columns[static_cast<size_t>(x)][static_cast<size_t>(y)] = {x, y};
    }
  BuildCells();
}

void Board::BuildHex(int width, int height) {
  Reset(width, height, true);
  _hexLines = MakeHexLines();
  for (int y = 0; y < _height; ++y) {
    Line row;
    for (int x = 0; x < _width; ++x)
      if (_hexLines.backwardByCell.count({x, y}) != 0) row.push_back({x, y});
    _rows.push_back(std::move(row));
  }
  _columns = _hexLines.backward;
  _columns.insert(_columns.end(), _hexLines.forward.begin(), _hexLines.forward.end());
  BuildCells();
}

Board::HexLines Board::MakeHexLines() {
  HexLines lines;
  auto& backward = lines.backward;
  auto& forward = lines.forward;
  backward.assign(kHexLinesPerFamily, {});
  forward.assign(kHexLinesPerFamily, {});
  // Two lookups of every hex cell: by its own coordinate and by (-q - r - 8, y), the key that
  // groups the cells of one forward line.
  std::set<Vector2Int> byCoordinate;
  std::set<Vector2Int> byForwardKey;
  for (int q = -kHexRadius; q <= kHexRadius; ++q) {
    for (int r = -kHexRadius; r <= kHexRadius; ++r) {
      if (q + r < -kHexRadius || q + r > kHexRadius) continue;
      const int y = r + kHexRadius;
      byCoordinate.insert({q + kHexRadius, y});
      byForwardKey.insert({-q - r - 2 * kHexRadius, y});
    }
  }
  for (int i = 0; i < kHexLinesPerFamily; ++i)
    for (int j = 0; j < kHexLinesPerFamily; ++j)
      if (byCoordinate.count({i, j}) != 0) backward[static_cast<size_t>(i)].push_back({i, j});
  for (int k = -3 * kHexRadius; k <= -kHexRadius; ++k) {
    const size_t f = static_cast<size_t>(k + 3 * kHexRadius);
    for (int j = 0; j < kHexLinesPerFamily; ++j) {
      // Key (k, j) is q = -k - r - 8 with r = j - 4: x = q + 4 = -k - j.
      if (byForwardKey.count({k, j}) != 0) forward[f].push_back({-k - j, j});
    }
  }
  for (int i = 0; i < kHexLinesPerFamily; ++i) {
    const auto& back = backward[static_cast<size_t>(i)];
    const auto& fwd = forward[static_cast<size_t>(i)];
    for (int p = 0; p < static_cast<int>(back.size()); ++p) lines.backwardByCell[back[static_cast<size_t>(p)]] = {i, p};
    for (int p = 0; p < static_cast<int>(fwd.size()); ++p) lines.forwardByCell[fwd[static_cast<size_t>(p)]] = {i, p};
  }
  return lines;
}

void Board::BuildCells() {
  const size_t count = static_cast<size_t>(_width) * static_cast<size_t>(_height);
  _values.assign(count, -1);
  _cellBit.assign(count, kOffBoard);
  // Hex cells are numbered column by column, the order in which the fit scans try anchors.
  _bits = BoardBits(_width, _height, _hex);
  for (int y = 0; y < _height; ++y)
    for (int x = 0; x < _width; ++x) {
      const Vector2Int c{x, y};
      // The hex board is the cells of its backward lines; the square board its whole box.
      if (_hex && _hexLines.backwardByCell.count(c) == 0) continue;
      const size_t i = static_cast<size_t>(Index(c));
      _values[i] = 0;
      _bits.Write(c, 0);
      const int bit = _bits.Index(c);
      _cellBit[i] = static_cast<int16_t>(bit >= 0 ? bit : kNoBit);
      if (bit >= 0) _cellOfBit[static_cast<size_t>(bit)] = c;
    }
  _rowMasks = MasksOf(_rows);
  _columnMasks = MasksOf(_columns);
}

std::vector<Board::LineMask> Board::MasksOf(const std::vector<Line>& lines) const {
  std::vector<LineMask> masks;
  masks.reserve(lines.size());
  for (const auto& line : lines) {
    LineMask mask;
    bool whole = !line.empty(), up = true, down = true;
    for (size_t k = 0; k < line.size() && whole; ++k) {
      const int bit = _bits.Index(line[k]);
      whole = OnBoard(line[k]) && bit >= 0;
      if (whole) mask.bits |= BoardBits::Bit(bit);
      if (k == 0 || !whole) continue;
      up = up && bit > _bits.Index(line[k - 1]);
      down = down && bit < _bits.Index(line[k - 1]);
    }
    if (!whole) mask.bits = 0;
    mask.order = up ? Order::Up : down ? Order::Down : Order::ByCells;
    masks.push_back(mask);
  }
  return masks;
}

bool Board::LineFullCellByCell(const Line& line) const {
  return !line.empty() && std::all_of(line.begin(), line.end(), [this](Vector2Int c) { return OnBoard(c) && Value(c) != 0; });
}

void Board::Collect(const std::vector<Line>& lines, const std::vector<LineMask>& masks, ClearResult& result) const {
  if (!_bits.Valid()) {
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
      if (!LineFull(lines, masks, i)) continue;
      ++result.lines;
      for (const Vector2Int c : lines[static_cast<size_t>(i)])
        if (std::find(result.cells.begin(), result.cells.end(), c) == result.cells.end()) result.cells.push_back(c);
    }
    return;
  }
  const Bits128 filled = _bits.filled();
  Bits128 taken = result.taken;
  int full = 0;
  std::vector<Vector2Int>& cells = result.cells;
  for (size_t i = 0, n = masks.size(); i < n; ++i) {
    const LineMask& line = masks[i];
    if (line.bits == 0 || (filled & line.bits) != line.bits) continue;
    ++full;
    Bits128 fresh = line.bits & ~taken;
    taken |= fresh;
    // The line's new cells in its own order.
    switch (line.order) {
      case Order::Up:
        for (; fresh != 0; fresh &= fresh - 1) cells.push_back(_cellOfBit[static_cast<size_t>(BoardBits::Lowest(fresh))]);
        break;
      case Order::Down:
        for (; fresh != 0; fresh &= ~BoardBits::Bit(BoardBits::Highest(fresh)))
          cells.push_back(_cellOfBit[static_cast<size_t>(BoardBits::Highest(fresh))]);
        break;
      case Order::ByCells:
        for (const Vector2Int c : lines[i])
          if ((fresh & BoardBits::Bit(_bits.Index(c))) != 0) cells.push_back(c);
        break;
    }
  }
  result.taken = taken;
  result.lines += full;
}

void Board::Score(ClearResult& result, int pieceCells) {
  result.points = ClearPoints(pieceCells, result.lines >= 1 ? static_cast<int>(result.cells.size()) : 0);
}

ClearResult Board::FindClear(int pieceCells) const {
  ClearResult result;
  CollectFullRows(result);
  CollectFullColumns(result);
  Score(result, pieceCells);
  return result;
}

}  // namespace Vantile::Rules
