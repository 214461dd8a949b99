// Fit tests on fixed boards: one piece's orientation test (every orientation it allows, up to two
// placements each) on an empty, a half-full and a one-free-cell board, the work of a whole move
// check of a tray on a square board where no tray piece fits anywhere, and a placement that
// completes two lines. The boards are real ones (GridManagerScript) and the tests the tray's own.
// Each has a BM_Ratio twin (FitRatioBench.cpp) that times it in turns with a plain bitboard
// written for the purpose (tests/game/BitboardBaseline.h) on the same board and pieces, giving
// the same answers.
#include <benchmark/benchmark.h>

#include "FitFixture.h"

using namespace fitbench;

namespace {

void BM_IsFitSquareToGridOnAnyRotation(benchmark::State& state) {
  Fixture f(false);
  if (!Built(state, f)) return;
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

void BM_IsFitHexaToGridOnAnyRotation(benchmark::State& state) {
  Fixture f(true);
  if (!Built(state, f)) return;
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


// The worst move check (see kNoFitTray). One iteration is the whole check of the tray (three
// pieces; the game spreads them over three frames).
void BM_SquareMoveCheckNoFitPerTray(benchmark::State& state) {
  Fixture f(false);
  if (!Built(state, f)) return;
  f.PutNoFitTray();
  for (auto _ : state) {
    for (int slot = 0; slot < 3; ++slot) {
      int fitRotation = 0;
      benchmark::DoNotOptimize(f.tray->IsFitSquareToGridOnAnyRotation(slot, fitRotation));
      if (fitRotation != -1) state.SkipWithError("a piece fits; the fixture is wrong");
    }
  }
}
BENCHMARK(BM_SquareMoveCheckNoFitPerTray);

// A drop that completes two lines (see TwoLinePlacement), then lifted again.
void BM_SquarePlaceAndLiftTwoLineClear(benchmark::State& state) {
  Fixture f(false);
  if (!Built(state, f)) return;
  FillAllButTwoLines(f);
  const Placement placement = TwoLinePlacement();
  for (auto _ : state) {
    const int complete = PlaceAndLift(f, placement);
    if (complete != 2) state.SkipWithError("the placement does not complete two lines");
    benchmark::DoNotOptimize(complete);
  }
}
BENCHMARK(BM_SquarePlaceAndLiftTwoLineClear);

}  // namespace

namespace {

// The two parts of one square orientation test on the chequered board of the move check:
// copying the board's clearance values, and scanning the copy in every orientation.
void BM_SquareBoardCopy(benchmark::State& state) {
  Fixture f(false);
  if (!Built(state, f)) return;
  f.FillChequered();
  for (auto _ : state) {
    auto board = Vantile::FitScan::Board::Of(f.grid->Rules());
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
