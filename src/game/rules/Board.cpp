#include "game/rules/Board.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <set>


namespace Vantile::Rules {
namespace {

// The set bits of a 128-bit word that has few of them, one step a bit (a plain popcount is a
// library call on machines without the instruction).
int BitCount(Bits128 bits) {
  int count = 0;
  for (auto w = static_cast<uint64_t>(bits); w != 0; w &= w - 1) ++count;
  for (auto w = static_cast<uint64_t>(bits >> 64); w != 0; w &= w - 1) ++count;
  return count;
}

// The cells of the bits of one 64-bit word, lowest bit first / highest first.
Vector2Int* AppendUp(uint64_t word, const Vector2Int* cellOfBit, Vector2Int* out) {
  for (; word != 0; word &= word - 1) *out++ = cellOfBit[std::countr_zero(word)];
  return out;
}

Vector2Int* AppendDown(uint64_t word, const Vector2Int* cellOfBit, Vector2Int* out) {
  while (word != 0) {
    const int bit = 63 - std::countl_zero(word);
    *out++ = cellOfBit[bit];
    word &= ~(uint64_t{1} << bit);
  }
  return out;
}

}  // namespace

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
  _cellMask.assign(count, 0);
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
      if (bit < 0) continue;
      _cellOfBit[static_cast<size_t>(bit)] = c;
      _cellMask[i] = BoardBits::Bit(bit);
    }
  _rowMasks = MasksOf(_rows);
  _columnMasks = MasksOf(_columns);
  _rowScan = ScanOf(_rowMasks);
  _columnScan = ScanOf(_columnMasks);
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
    mask.index = static_cast<int>(masks.size());
    mask.cells = static_cast<int>(line.size());
    masks.push_back(mask);
  }
  return masks;
}

std::vector<Board::LineMask> Board::ScanOf(const std::vector<LineMask>& masks) {
  std::vector<LineMask> scan;
  for (const LineMask& line : masks)
    if (line.bits != 0) scan.push_back(line);
  return scan;
}

bool Board::SetOther(int index, int value) {
  const size_t i = static_cast<size_t>(index);
  const int bit = _cellBit[i];
  if (bit == kOffBoard) return false;
  _values[i] = value;
  if (bit < 0) return true;
  _bits.WriteBit(bit, value);
  _otherValues |= BoardBits::Bit(bit);
  return true;
}

bool Board::LineFullCellByCell(const Line& line) const {
  return !line.empty() && std::all_of(line.begin(), line.end(), [this](Vector2Int c) { return OnBoard(c) && Value(c) != 0; });
}

void Board::Collect(const std::vector<Line>& lines, const std::vector<LineMask>& scan, ClearResult& result) const {
  if (!_bits.Valid()) {
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
      if (!LineFullCellByCell(lines[static_cast<size_t>(i)])) continue;
      ++result.lines;
      for (const Vector2Int c : lines[static_cast<size_t>(i)])
        if (std::find(result.cells.begin(), result.cells.end(), c) == result.cells.end()) result.cells.push_back(c);
    }
    return;
  }
  // First the full lines and each one's new cells, then the cells written in one go into room
  // made once: no growth check per cell, and each line's bits walked a 64-bit word at a time.
  const Bits128 empty = ~_bits.filled();
  const Bits128 takenBefore = result.taken;
  Bits128 taken = takenBefore;
  // A board with bits has at most 128 lines in a family.
  std::array<const LineMask*, BoardBits::kCapacity> full;
  std::array<Bits128, BoardBits::kCapacity> freshOf;
  size_t fullCount = 0;
  int freshCells = 0;
  for (const LineMask& line : scan) {
    if ((line.bits & empty) != 0) continue;
    full[fullCount] = &line;
    freshOf[fullCount++] = line.bits & ~taken;
    // The line's cells less those an earlier line took (where lines cross: a few at most).
    freshCells += line.cells - BitCount(line.bits & taken);
    taken |= line.bits;
  }
  result.taken = taken;
  result.lines += static_cast<int>(fullCount);
  if (fullCount == 0) return;
  std::vector<Vector2Int>& cells = result.cells;
  const size_t before = cells.size();
  cells.resize(before + static_cast<size_t>(freshCells));
  Vector2Int* out = cells.data() + before;
  const Vector2Int* cellOfBit = _cellOfBit.data();
  for (size_t k = 0; k < fullCount; ++k) {
    const Bits128 fresh = freshOf[k];
    const auto low = static_cast<uint64_t>(fresh), high = static_cast<uint64_t>(fresh >> 64);
    // The line's new cells in its own order.
    switch (full[k]->order) {
      case Order::Up:
        out = AppendUp(high, cellOfBit + 64, AppendUp(low, cellOfBit, out));
        break;
      case Order::Down:
        out = AppendDown(low, cellOfBit, AppendDown(high, cellOfBit + 64, out));
        break;
      case Order::ByCells:
        for (const Vector2Int c : lines[static_cast<size_t>(full[k]->index)])
          if ((fresh & BoardBits::Bit(_bits.Index(c))) != 0) *out++ = c;
        break;
    }
  }
}

ClearResult Board::FindClear(int pieceCells) const {
  ClearResult result;
  CollectFullRows(result);
  CollectFullColumns(result);
  Score(result, pieceCells);
  return result;
}

}  // namespace Vantile::Rules
