// The orientation test on the board's bits. For one orientation the anchors that fit are the
// board cells from which the piece stays inside the board's box, anded with the usable cells
// moved by each cell's bit distance; the scan order is the bit order, so the first two
// placements are the two lowest bits. What depends only on the piece and the board's box is
// worked out once per piece (Orientations) and reused while the piece lies unchanged.
#include <algorithm>

#include "game/rules/FitScan.h"

namespace Vantile {
namespace {

// Its offset on the board from the anchor: square shape rows grow downwards, board rows upwards.
Vector2Int BoardOffset(Vector2Int c, bool hex) { return hex ? c : Vector2Int{c.x, -c.y}; }

// Up to two placements of orientation `k`, from its lowest anchors, into storage kept from before.
void WritePlacements(const BoardBits& bits, Bits128 anchors, const CellStructure& cells, int k, bool hex,
                     std::vector<Placement>& out) {
  const size_t placements = anchors == 0 ? 0 : BoardBits::AtLeastTwo(anchors) ? 2 : 1;
  out.resize(placements);
  for (size_t p = 0; p < placements; ++p, anchors &= anchors - 1) {
    const Vector2Int anchor = bits.CoordinateOf(BoardBits::Lowest(anchors));
    Placement& placement = out[p];
    placement.resize(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
      const Vector2Int d = BoardOffset(FitScan::Turned(cells[i], k, hex), hex);
      placement[i] = {anchor.x + d.x, anchor.y + d.y};
    }
  }
}

}  // namespace

bool FitScan::Orientations::MadeFor(const BoardBits& bits, const CellStructure& cells, int orientations,
                                    bool hex) const {
  return orientations_ == orientations && hex_ == hex && board_.SameShapeAs(bits) && cells_ == cells;
}

void FitScan::Orientations::Make(const BoardBits& bits, const CellStructure& cells, int orientations,
                                 bool hex) {
  cells_ = cells;
  orientations_ = orientations;
  hex_ = hex;
  board_ = bits;
  distances_.resize(cells.size() * static_cast<size_t>(orientations));
  for (int k = 0; k < orientations; ++k) {
    Vector2Int lo{0, 0}, hi{0, 0};
    for (size_t i = 0; i < cells.size(); ++i) {
      const Vector2Int d = BoardOffset(FitScan::Turned(cells[i], k, hex), hex);
      lo = {std::min(lo.x, d.x), std::min(lo.y, d.y)};
      hi = {std::max(hi.x, d.x), std::max(hi.y, d.y)};
      distances_[static_cast<size_t>(k) * cells.size() + i] = bits.Distance(d);
    }
    // Within these anchors every cell lies in the box, so a move by its distance reaches it.
    inside_[static_cast<size_t>(k)] = bits.cells() & bits.AnchorsInside(lo, hi);
  }
}

Bits128 FitScan::Orientations::Anchors(int k, Bits128 usable) const {
  Bits128 anchors = inside_[static_cast<size_t>(k)];
  const size_t n = cells_.size();
  const int* distance = distances_.data() + static_cast<size_t>(k) * n;
  for (size_t i = 0; i < n && anchors != 0; ++i) anchors &= BoardBits::Down(usable, distance[i]);
  return anchors;
}

bool FitScan::OnAnyRotation(const BoardBits& bits, const CellStructure& cells, int orientations,
                            bool hex, Orientations& prepared, std::vector<Placement>& hint,
                            Outcome& outcome) {
  if (!bits.Valid() || orientations < 1 || orientations > (hex ? 2 : 4)) return false;
  if (!prepared.MadeFor(bits, cells, orientations, hex)) prepared.Make(bits, cells, orientations, hex);
  outcome = {};
  // Only two orientations' anchors can become the hint: the unturned one's, or the single
  // placement of the whole test.
  Bits128 unturned = 0, single = 0;
  size_t total = 0;
  int only = 0;
  for (int k = 0; k < orientations; ++k) {
    const Bits128 found = prepared.Anchors(k, bits.usable());
    const size_t placements = found == 0 ? 0 : BoardBits::AtLeastTwo(found) ? 2 : 1;
    if (k == 0) unturned = found;
    if (placements != 0 && outcome.fitRotation == -1) outcome.fitRotation = k;
    if (total == 0 && placements == 1) {
      only = k;
      single = found;
    }
    total += placements;
  }
  outcome.fits = outcome.fitRotation != -1;
  if (total == 1)
    WritePlacements(bits, single, cells, only, hex, hint);
  else
    WritePlacements(bits, unturned, cells, 0, hex, hint);
  return true;
}

}  // namespace Vantile
