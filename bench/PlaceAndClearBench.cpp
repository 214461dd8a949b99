// Placing a piece that completes two lines and clearing them, as the game does it and on a plain
// 128-bit bitboard, timed in turns within one benchmark (AlternateTiming.h). One cycle: the
// piece's cells are written (SetClearanceGridValue), the rules find the full lines and the clear
// (its cells in order and its points), every cell of the clear is emptied, and the lines' other
// cells are written back so the next cycle finds the same board. The bitboard does the same four
// steps: its cells one bit at a time as the game writes them (range 0), or each step as one mask
// operation (range 1: or the piece, test each line, and-not the clear, or the refill).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "AlternateTiming.h"
#include "FitFixture.h"
#include "game/rules/Board.h"

using namespace fitbench;

namespace {

struct Cycle {
  std::vector<Vector2Int> piece;
  std::vector<Vector2Int> refill;  // the lines' cells that are not the piece's
};

// Square: row 3 and column 7 are full but for an L of three cells. Hex: row 4 and the backward
// line through x = 4, but for three cells where they cross.
Cycle MakeCycle(bool hex) {
  Cycle c;
  c.piece = hex ? std::vector<Vector2Int>{{4, 4}, {5, 4}, {4, 5}} : std::vector<Vector2Int>{{6, 3}, {7, 3}, {7, 4}};
  std::vector<Vector2Int> lines;
  for (int i = 0; i < (hex ? 9 : 10); ++i) {
    lines.push_back(hex ? Vector2Int{i, 4} : Vector2Int{i, 3});
    lines.push_back(hex ? Vector2Int{4, i} : Vector2Int{7, i});
  }
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  for (const Vector2Int cell : lines)
    if (std::find(c.piece.begin(), c.piece.end(), cell) == c.piece.end()) c.refill.push_back(cell);
  return c;
}

// The same board for the bitboard: its line masks, the piece and the refill.
struct Reference {
  std::vector<baseline::U128> lines;
  baseline::U128 piece = 0, refill = 0, board = 0;
};

Reference MakeReference(bool hex, const Cycle& cycle) {
  Reference r;
  const auto maskOf = [hex](const std::vector<Vector2Int>& cells) {
    baseline::U128 m = 0;
    for (const Vector2Int c : cells) m |= baseline::One(baseline::BitOf(hex, c.x, c.y));
    return m;
  };
  // The lines as the game numbers them: rows, then columns or diagonals.
  Vantile::Rules::Board lines;
  if (hex)
    lines.BuildHex(10, 9);
  else
    lines.BuildSquare(10, 10);
  for (const auto& line : lines.Rows()) r.lines.push_back(maskOf(line));
  for (const auto& line : lines.Columns()) r.lines.push_back(maskOf(line));
  r.piece = maskOf(cycle.piece);
  r.refill = maskOf(cycle.refill);
  r.board = r.refill;
  return r;
}

struct ReferenceClear {
  baseline::U128 cells = 0;
  int lines = 0;
  int points = 0;
};

void PlaceAndClear(benchmark::State& state, bool hex) {
  Fixture f(hex);
  if (!Built(state, f)) return;
  const Cycle cycle = MakeCycle(hex);
  for (const Vector2Int c : cycle.refill) f.grid->SetClearanceGridValue(c, 1);
  Reference ref = MakeReference(hex, cycle);
  Vantile::Rules::ClearResult clear;
  GridManagerScript& grid = *f.grid;
  const auto ours = [&] {
    for (const Vector2Int c : cycle.piece) grid.SetClearanceGridValue(c, 1);
    clear.Reset();
    grid.Rules().CollectFullRows(clear);
    grid.Rules().CollectFullColumns(clear);
    Vantile::Rules::Board::Score(clear, static_cast<int>(cycle.piece.size()));
    for (const Vector2Int c : clear.cells) grid.SetClearanceGridValue(c, 0);
    benchmark::DoNotOptimize(clear.points);
    for (const Vector2Int c : cycle.refill) grid.SetClearanceGridValue(c, 1);
  };
  const bool byMasks = state.range(0) == 1;
  std::vector<int> pieceBits, refillBits;
  for (const Vector2Int c : cycle.piece) pieceBits.push_back(baseline::BitOf(hex, c.x, c.y));
  for (const Vector2Int c : cycle.refill) refillBits.push_back(baseline::BitOf(hex, c.x, c.y));
  const auto reference = [&] {
    if (byMasks) {
      ref.board |= ref.piece;
    } else {
      for (const int bit : pieceBits) ref.board |= baseline::One(bit);
    }
    ReferenceClear r;
    for (const baseline::U128 line : ref.lines)
      if ((ref.board & line) == line) {
        r.cells |= line;
        ++r.lines;
      }
    const int count = __builtin_popcountll(static_cast<uint64_t>(r.cells)) +
                      __builtin_popcountll(static_cast<uint64_t>(r.cells >> 64));
    r.points = 2 * (static_cast<int>(cycle.piece.size()) + count);
    if (byMasks) {
      ref.board &= ~r.cells;
    } else {
      for (baseline::U128 rest = r.cells; rest != 0; rest &= rest - 1) ref.board &= ~(rest & -rest);
    }
    benchmark::DoNotOptimize(r);
    if (byMasks) {
      ref.board |= ref.refill;
    } else {
      for (const int bit : refillBits) ref.board |= baseline::One(bit);
    }
  };
  ours();
  reference();
  if (clear.lines != 2 || grid.GetClearanceGridValue(cycle.piece[0]) != 0) {
    state.SkipWithError("the piece did not complete two lines");
    return;
  }
  benchutil::Alternate(state, ours, reference);
  state.SetLabel(byMasks ? "bitboard by masks" : "bitboard cell by cell");
}

void BM_RatioSquarePlaceAndClearTwoLines(benchmark::State& state) { PlaceAndClear(state, false); }
BENCHMARK(BM_RatioSquarePlaceAndClearTwoLines)->DenseRange(0, 1);
void BM_RatioHexPlaceAndClearTwoLines(benchmark::State& state) { PlaceAndClear(state, true); }
BENCHMARK(BM_RatioHexPlaceAndClearTwoLines)->DenseRange(0, 1);

}  // namespace
