#pragma once
// A plain bitboard fit test, written only to measure the game's own against and to check that
// both give the same answers. No game code: the 10 x 10 square board and the 61-cell hex board
// as 128 bits, a piece's orientations turned once when it is made (as a tray would when a piece
// is dealt), and per test only shifts and ands. The answers are the game's: whether the piece
// fits, the first clockwise orientation that fits, and the hint (the first two placements of the
// unturned piece, or the single placement of the whole test when there is exactly one).
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace baseline {

__extension__ typedef unsigned __int128 U128;

struct Cell {
  int x = 0, y = 0;
  bool operator==(const Cell&) const = default;
};

constexpr int kMaxCells = 16;

// Square: bit y * 10 + x, rows from the bottom. Hex: bit x * 9 + y over the 9 x 9 box, so a scan
// goes column by column as the game's column table does.
inline bool OnBoard(bool hex, int x, int y) {
  if (hex) return x >= 0 && x <= 8 && y >= 0 && y <= 8 && x + y >= 4 && x + y <= 12;
  return x >= 0 && x < 10 && y >= 0 && y < 10;
}
inline int BitOf(bool hex, int x, int y) { return hex ? x * 9 + y : y * 10 + x; }
inline Cell CellOf(bool hex, int bit) { return hex ? Cell{bit / 9, bit % 9} : Cell{bit % 10, bit / 10}; }
inline U128 One(int bit) { return U128{1} << bit; }

struct Orientation {
  int count = 0;
  std::array<Cell, kMaxCells> offsets{};  // board offsets of the cells from the anchor
  std::array<int, kMaxCells> shifts{};    // the same offsets as bit distances
  U128 anchors = 0;                       // board cells from which every cell lands on the board
};

struct Piece {
  bool hex = false;
  int orientations = 1;
  std::array<Orientation, 4> turned{};
};

// `cells` in shape coordinates (square y down, hex axial); 1, 2 or 4 orientations (hex 1 or 2).
inline Piece MakePiece(std::vector<Cell> cells, bool hex, int orientations) {
  Piece p;
  p.hex = hex;
  p.orientations = orientations;
  for (int k = 0; k < orientations; ++k) {
    Orientation& o = p.turned[static_cast<size_t>(k)];
    o.count = static_cast<int>(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
      const Cell d = hex ? cells[i] : Cell{cells[i].x, -cells[i].y};
      o.offsets[i] = d;
      o.shifts[i] = hex ? d.x * 9 + d.y : d.y * 10 + d.x;
    }
    for (int ax = 0; ax < 10; ++ax)
      for (int ay = 0; ay < 10; ++ay) {
        bool inside = OnBoard(hex, ax, ay);
        for (int i = 0; i < o.count && inside; ++i)
          inside = OnBoard(hex, ax + o.offsets[static_cast<size_t>(i)].x, ay + o.offsets[static_cast<size_t>(i)].y);
        if (inside) o.anchors |= One(BitOf(hex, ax, ay));
      }
    for (Cell& c : cells) c = hex ? Cell{-c.x, -c.y} : Cell{-c.y, c.x};
  }
  return p;
}

// The free cells (value 0 or 2) of a board given by a reader of its values.
template <class Read>
U128 FreeCells(bool hex, Read read) {
  U128 free = 0;
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y)
      if (OnBoard(hex, x, y) && (read(x, y) & ~2) == 0) free |= One(BitOf(hex, x, y));
  return free;
}

struct Answer {
  bool fits = false;
  int fitRotation = -1;
  int hintCount = 0;
  std::array<std::array<Cell, kMaxCells>, 2> hint{};
};

inline Answer Fit(const Piece& p, U128 free) {
  Answer a;
  std::array<U128, 4> found{};
  int total = 0, only = 0;
  for (int k = 0; k < p.orientations; ++k) {
    const Orientation& o = p.turned[static_cast<size_t>(k)];
    U128 m = o.anchors;
    for (int i = 0; i < o.count && m != 0; ++i) {
      const int s = o.shifts[static_cast<size_t>(i)];
      m &= s >= 0 ? free >> s : free << -s;
    }
    found[static_cast<size_t>(k)] = m;
    const int n = m == 0 ? 0 : (m & (m - 1)) != 0 ? 2 : 1;
    if (n != 0 && a.fitRotation < 0) a.fitRotation = k;
    if (total == 0 && n == 1) only = k;
    total += n;
  }
  a.fits = a.fitRotation >= 0;
  const int shown = total == 1 ? only : 0;
  const Orientation& o = p.turned[static_cast<size_t>(shown)];
  U128 m = found[static_cast<size_t>(shown)];
  for (; m != 0 && a.hintCount < 2; m &= m - 1) {
    const auto low = static_cast<uint64_t>(m);
    const int bit = low != 0 ? __builtin_ctzll(low) : 64 + __builtin_ctzll(static_cast<uint64_t>(m >> 64));
    const Cell anchor = CellOf(p.hex, bit);
    auto& placement = a.hint[static_cast<size_t>(a.hintCount++)];
    for (int i = 0; i < o.count; ++i)
      placement[static_cast<size_t>(i)] = {anchor.x + o.offsets[static_cast<size_t>(i)].x,
                                           anchor.y + o.offsets[static_cast<size_t>(i)].y};
  }
  return a;
}

// The square board's ten rows and ten columns as masks, for the line test of a placement.
struct SquareLines {
  std::array<U128, 20> masks{};
  SquareLines() {
    for (int i = 0; i < 10; ++i)
      for (int j = 0; j < 10; ++j) {
        masks[static_cast<size_t>(i)] |= One(BitOf(false, j, i));       // row i
        masks[static_cast<size_t>(10 + i)] |= One(BitOf(false, i, j));  // column i
      }
  }
  // How many lines are complete in `filled`.
  int Complete(U128 filled) const {
    int n = 0;
    for (const U128 m : masks) n += (filled & m) == m;
    return n;
  }
};

}  // namespace baseline
