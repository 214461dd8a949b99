#pragma once
// The scoring rule: a drop scores twice the cells of the piece plus the distinct cells of the
// lines it completes. Sums saturate at the largest int, so a score restored near it stays there
// instead of wrapping to a negative one at the next clear.
#include <limits>

namespace Vantile::Rules {

constexpr int SaturatingAdd(int a, int b) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  if (b > 0 && a > kMax - b) return kMax;
  if (b < 0 && a < kMin - b) return kMin;
  return a + b;
}

// The points of one drop of `pieceCells` cells that completed lines covering `clearedCells`
// distinct cells (0 when nothing was placed or cleared).
constexpr int ClearPoints(int pieceCells, int clearedCells) {
  const int count = SaturatingAdd(pieceCells, clearedCells);
  return count >= 1 ? SaturatingAdd(count, count) : 0;
}

}  // namespace Vantile::Rules
