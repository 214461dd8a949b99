// Fit tests on fixed boards: one piece's orientation test (every orientation it allows, up to two
// placements each) on an empty, a half-full and a one-free-cell board, the work of a whole move
// check of a tray on a square board where no tray piece fits anywhere, and a placement that
// completes two lines. The boards are real ones (GridManagerScript) and the tests the tray's own.
// Each has a BM_Baseline twin in the same run: a plain bitboard written for the purpose
// (tests/game/BitboardBaseline.h) on the same board and pieces, giving the same answers.
#include <benchmark/benchmark.h>

#include "FitFixture.h"

using namespace fitbench;

namespace {

void BM_IsFitSquareToGridOnAnyRotation(benchmark::State& state) {
  Fixture f(false);
  if (!f.BoardBuilt()) {
    state.SkipWithError("the board cannot be built in this tree");
    return;
  }
  f.Fill(static_cast<int>(state.range(0)));
  f.PutSquare(0, kSquareL, false);
  for (auto _ : state) {
    int fitRotation = 0;
    benchmark::DoNotOptimize(f.tray->IsFitSquareToGridOnAnyRotation(0, fitRotation));
    benchmark::DoNotOptimize(fitRotation);
  }
  state.SetLabel(FillName(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_IsFitSquareToGridOnAnyRotation)->DenseRange(Empty, OneFree);

void BaselineFit(benchmark::State& state, bool hex, const CellStructure& cells) {
  Fixture f(hex);
  if (!f.BoardBuilt()) {
    state.SkipWithError("the board cannot be built in this tree");
    return;
  }
  f.Fill(static_cast<int>(state.range(0)));
  const baseline::U128 free = f.Free(hex);
  const baseline::Piece piece = baseline::MakePiece(BaselineCells(cells), hex, hex ? 2 : 4);
  for (auto _ : state) {
    benchmark::DoNotOptimize(free);
    benchmark::DoNotOptimize(baseline::Fit(piece, free));
  }
  state.SetLabel(FillName(static_cast<int>(state.range(0))));
}
void BM_BaselineSquareFitOnAnyRotation(benchmark::State& state) { BaselineFit(state, false, kSquareL); }
BENCHMARK(BM_BaselineSquareFitOnAnyRotation)->DenseRange(Empty, OneFree);

void BM_IsFitHexaToGridOnAnyRotation(benchmark::State& state) {
  Fixture f(true);
  if (!f.BoardBuilt()) {
    state.SkipWithError("the board cannot be built in this tree");
    return;
  }
  f.Fill(static_cast<int>(state.range(0)));
  f.PutHex(0, kHexBend);
  for (auto _ : state) {
    int fitRotation = 0;
    benchmark::DoNotOptimize(f.tray->IsFitHexaToGridOnAnyRotation(0, fitRotation));
    benchmark::DoNotOptimize(fitRotation);
  }
  state.SetLabel(FillName(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_IsFitHexaToGridOnAnyRotation)->DenseRange(Empty, OneFree);

void BM_BaselineHexFitOnAnyRotation(benchmark::State& state) { BaselineFit(state, true, kHexBend); }
BENCHMARK(BM_BaselineHexFitOnAnyRotation)->DenseRange(Empty, OneFree);

// The worst move check: a chequered board (every anchor passes or fails late) and a full tray of
// three asymmetrical pieces that fit nowhere, so every orientation of every piece is scanned.
// One iteration is the whole check of the tray (three pieces; the game spreads them over three
// frames).
void BM_SquareMoveCheckNoFitPerTray(benchmark::State& state) {
  Fixture f(false);
  if (!f.BoardBuilt()) {
    state.SkipWithError("the board cannot be built in this tree");
    return;
  }
  f.FillChequered();
  f.PutSquare(0, kSquareL, false);
  f.PutSquare(1, kTrayCorner, false);
  f.PutSquare(2, kTrayT, false);
  for (auto _ : state) {
    for (int slot = 0; slot < 3; ++slot) {
      int fitRotation = 0;
      benchmark::DoNotOptimize(f.tray->IsFitSquareToGridOnAnyRotation(slot, fitRotation));
      if (fitRotation != -1) state.SkipWithError("a piece fits; the fixture is wrong");
    }
  }
}
BENCHMARK(BM_SquareMoveCheckNoFitPerTray);

void BM_BaselineSquareMoveCheckNoFitPerTray(benchmark::State& state) {
  Fixture f(false);
  if (!f.BoardBuilt()) {
    state.SkipWithError("the board cannot be built in this tree");
    return;
  }
  f.FillChequered();
  const baseline::U128 free = f.Free(false);
  const baseline::Piece tray[3] = {baseline::MakePiece(BaselineCells(kSquareL), false, 4),
                                   baseline::MakePiece(BaselineCells(kTrayCorner), false, 4),
                                   baseline::MakePiece(BaselineCells(kTrayT), false, 4)};
  for (auto _ : state) {
    benchmark::DoNotOptimize(free);
    for (const auto& piece : tray) {
      const baseline::Answer answer = baseline::Fit(piece, free);
      benchmark::DoNotOptimize(answer);
      if (answer.fitRotation != -1) state.SkipWithError("a piece fits; the fixture is wrong");
    }
  }
}
BENCHMARK(BM_BaselineSquareMoveCheckNoFitPerTray);

// A drop that completes two lines (see TwoLinePlacement), then lifted again.
void BM_SquarePlaceAndLiftTwoLineClear(benchmark::State& state) {
  Fixture f(false);
  if (!f.BoardBuilt()) {
    state.SkipWithError("the board cannot be built in this tree");
    return;
  }
  FillAllButTwoLines(f);
  const Placement piece = TwoLinePlacement();
  for (auto _ : state) {
    for (const auto c : piece) f.grid->SetClearanceGridValue(c, 1);
    int complete = 0;
    for (int i = 0; i < 10; ++i)
      complete += f.grid->CheckIfRowIsClearable(i) + f.grid->CheckIfSquareColumnIsClearable(i);
    if (complete != 2) state.SkipWithError("the placement does not complete two lines");
    for (const auto c : piece) f.grid->SetClearanceGridValue(c, 0);
    benchmark::DoNotOptimize(complete);
  }
}
BENCHMARK(BM_SquarePlaceAndLiftTwoLineClear);

void BM_BaselineSquarePlaceAndLiftTwoLineClear(benchmark::State& state) {
  Fixture f(false);
  if (!f.BoardBuilt()) {
    state.SkipWithError("the board cannot be built in this tree");
    return;
  }
  FillAllButTwoLines(f);
  const Placement piece = TwoLinePlacement();
  const baseline::SquareLines lines;
  baseline::U128 filled = ~f.Free(false) & (baseline::One(100) - 1);
  for (auto _ : state) {
    baseline::U128 mask = 0;
    for (const auto c : piece) mask |= baseline::One(baseline::BitOf(false, c.x, c.y));
    filled |= mask;
    const int complete = lines.Complete(filled);
    if (complete != 2) state.SkipWithError("the placement does not complete two lines");
    filled &= ~mask;
    benchmark::DoNotOptimize(complete);
    benchmark::DoNotOptimize(filled);
  }
}
BENCHMARK(BM_BaselineSquarePlaceAndLiftTwoLineClear);

}  // namespace

namespace {

// The two parts of one square orientation test on the chequered board of the move check:
// copying the board's clearance values, and scanning the copy in every orientation.
void BM_SquareBoardCopy(benchmark::State& state) {
  Fixture f(false);
  if (!f.BoardBuilt()) {
    state.SkipWithError("the board cannot be built in this tree");
    return;
  }
  f.FillChequered();
  for (auto _ : state) {
    auto board = Vantile::FitScan::Board::Of(*f.grid);
    benchmark::DoNotOptimize(board);
  }
}
BENCHMARK(BM_SquareBoardCopy);

void BM_SquareScanOfACopy(benchmark::State& state) {
  const Vantile::FitScan::Board board(10, 10, [](Vector2Int c) { return (c.x + c.y) % 2 == 0; });
  for (auto _ : state) {
    auto fit = Vantile::FitScan::SquareOnAnyRotation(board, kSquareL, true, false);
    benchmark::DoNotOptimize(fit);
  }
}
BENCHMARK(BM_SquareScanOfACopy);

}  // namespace
