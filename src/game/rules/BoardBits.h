#pragma once
// The board as bits, kept by the board beside its clearance values on every write: which cells
// belong to the board, which can take a piece cell (empty or previewed) and which count towards
// a complete line (any value but 0). One bit per cell of the board's box, numbered in the order
// the fit scans try anchors, so the first placements of a scan are its lowest set bits: the
// square board row by row from the bottom, x ascending; the hex board column by column (its
// column table's order), y ascending. A box of more than 128 cells has no bits (Valid() false).
#include <bit>
#include <cstdint>

#include "game/Vector2Int.h"

namespace Vantile {

__extension__ typedef unsigned __int128 Bits128;

class BoardBits {
 public:
  static constexpr int kCapacity = 128;

  BoardBits() = default;
  // `columnMajor`: cells are numbered column by column instead of row by row.
  BoardBits(int width, int height, bool columnMajor)
      : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0), columnMajor_(columnMajor) {
    valid_ = width_ * height_ <= kCapacity;
    minorCount_ = columnMajor_ ? height_ : width_;
    majorCount_ = columnMajor_ ? width_ : height_;
    if (!valid_) return;
    for (int major = 0; major < majorCount_; ++major) repeat_ |= Bit(major * minorCount_);
  }

  bool Valid() const { return valid_; }
  int width() const { return width_; }
  int height() const { return height_; }

  static constexpr Bits128 Bit(int index) { return Bits128{1} << index; }
  // The bits below `count`, all of them from 128 on.
  static constexpr Bits128 Low(int count) {
    return count <= 0 ? Bits128{0} : count >= kCapacity ? ~Bits128{0} : Bit(count) - 1;
  }
  static constexpr bool AtLeastTwo(Bits128 b) { return (b & (b - 1)) != 0; }
  static int Lowest(Bits128 b) {
    const auto low = static_cast<uint64_t>(b);
    return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<uint64_t>(b >> 64));
  }
  static int Highest(Bits128 b) {
    const auto high = static_cast<uint64_t>(b >> 64);
    return high != 0 ? 127 - std::countl_zero(high) : 63 - std::countl_zero(static_cast<uint64_t>(b));
  }
  // `b` moved `distance` bits towards bit 0 (away from it when negative); |distance| < 128.
  static constexpr Bits128 Down(Bits128 b, int distance) {
    return distance >= 0 ? b >> distance : b << -distance;
  }

  // The bit of a coordinate of the box, -1 outside it (and on a board without bits).
  int Index(Vector2Int c) const {
    if (!valid_ || c.x < 0 || c.y < 0 || c.x >= width_ || c.y >= height_) return -1;
    return columnMajor_ ? c.x * minorCount_ + c.y : c.y * minorCount_ + c.x;
  }
  Vector2Int CoordinateOf(int index) const {
    const int major = index / minorCount_, minor = index % minorCount_;
    return columnMajor_ ? Vector2Int{major, minor} : Vector2Int{minor, major};
  }
  // How many bits apart two cells `offset` apart lie (inside the box).
  int Distance(Vector2Int offset) const {
    return columnMajor_ ? offset.x * minorCount_ + offset.y : offset.y * minorCount_ + offset.x;
  }

  // A board cell's clearance value was written.
  void Write(Vector2Int c, int value) {
    const int i = Index(c);
    if (i < 0) return;
    cells_ |= Bit(i);
    WriteBit(i, value);
  }
  // The same for bit `index` (0 <= index < 128) of a cell already written once.
  void WriteBit(int index, int value) { WriteMask(Bit(index), value); }
  // The same for the one bit of `mask`. Only the filled plane is always written: a cell is
  // usable when it is not filled or only previewed, and the previewed plane is touched only
  // while a cell is previewed.
  void WriteMask(Bits128 mask, int value) {
    filled_ = (filled_ & ~mask) | (value != 0 ? mask : 0);
    if (value == 2)
      previewed_ |= mask;
    else if (previewed_ != 0)
      previewed_ &= ~mask;
  }

  // Same box, numbering and board cells: what a piece's prepared orientations depend on.
  bool SameShapeAs(const BoardBits& o) const {
    return valid_ == o.valid_ && width_ == o.width_ && height_ == o.height_ &&
           columnMajor_ == o.columnMajor_ && cells_ == o.cells_;
  }

  Bits128 cells() const { return cells_; }
  Bits128 usable() const { return cells_ & (~filled_ | previewed_); }
  Bits128 filled() const { return filled_; }

  // The anchors of the box from which every offset in [lo, hi] stays inside the box. Within
  // them a move of Distance(offset) bits reaches exactly the cell `offset` away.
  Bits128 AnchorsInside(Vector2Int lo, Vector2Int hi) const {
    const int x0 = lo.x < 0 ? -lo.x : 0, x1 = width_ - 1 - (hi.x > 0 ? hi.x : 0);
    const int y0 = lo.y < 0 ? -lo.y : 0, y1 = height_ - 1 - (hi.y > 0 ? hi.y : 0);
    if (!valid_ || x0 > x1 || y0 > y1) return 0;
    const int minor0 = columnMajor_ ? y0 : x0, minor1 = columnMajor_ ? y1 : x1;
    const int major0 = columnMajor_ ? x0 : y0, major1 = columnMajor_ ? x1 : y1;
    // One run of minors, repeated in every major (the runs cannot overlap: each fits in one).
    const Bits128 minors = repeat_ * (Low(minor1 - minor0 + 1) << minor0);
    return minors & Low((major1 + 1) * minorCount_) & ~Low(major0 * minorCount_);
  }

 private:
  int width_ = 0;
  int height_ = 0;
  bool columnMajor_ = false;
  bool valid_ = false;
  int minorCount_ = 0;
  int majorCount_ = 0;
  Bits128 repeat_ = 0;  // bit 0 of every major
  Bits128 cells_ = 0;
  Bits128 filled_ = 0;     // any value but 0
  Bits128 previewed_ = 0;  // the value 2
};

}  // namespace Vantile
