// The game's fit tests and the bitboard baseline timed in turns within one benchmark: blocks of
// calls of ours and of the baseline alternate on the same board, so both see the same machine
// load, and the counters give each one's time per call and their ratio. `ratio` is over all
// blocks; `best_ratio` compares each one's fastest block (the least disturbed by other work).
#include <benchmark/benchmark.h>

#include "AlternateTiming.h"
#include "FitFixture.h"

using namespace fitbench;

namespace {

void FitRatio(benchmark::State& state, bool hex) {
  Fixture f(hex);
  if (!Built(state, f)) return;
  f.Fill(static_cast<int>(state.range(0)));
  const CellStructure& cells = hex ? kHexBend : kSquareL;
  if (hex)
    f.PutHex(0, cells);
  else
    f.PutSquare(0, cells, false);
  const baseline::U128 free = f.Free(hex);
  const baseline::Piece piece = baseline::MakePiece(BaselineCells(cells), hex, hex ? 2 : 4);
  benchutil::Alternate(
      state,
      [&] {
        int fitRotation = 0;
        benchmark::DoNotOptimize(hex ? f.tray->IsFitHexaToGridOnAnyRotation(0, fitRotation)
                                     : f.tray->IsFitSquareToGridOnAnyRotation(0, fitRotation));
        benchmark::DoNotOptimize(fitRotation);
      },
      [&] { benchmark::DoNotOptimize(baseline::Fit(piece, free)); });
  state.SetLabel(FillName(static_cast<int>(state.range(0))));
}

void BM_RatioSquareFitOnAnyRotation(benchmark::State& state) { FitRatio(state, false); }
BENCHMARK(BM_RatioSquareFitOnAnyRotation)->DenseRange(Empty, OneFree);
void BM_RatioHexFitOnAnyRotation(benchmark::State& state) { FitRatio(state, true); }
BENCHMARK(BM_RatioHexFitOnAnyRotation)->DenseRange(Empty, OneFree);

// The worst-case move check of a whole tray (see BM_SquareMoveCheckNoFitPerTray).
void BM_RatioSquareMoveCheckNoFitPerTray(benchmark::State& state) {
  Fixture f(false);
  if (!Built(state, f)) return;
  f.PutNoFitTray();
  const std::array<baseline::Piece, 3> tray = BaselineNoFitTray();
  const baseline::U128 free = f.Free(false);
  benchutil::Alternate(
      state,
      [&] {
        for (int slot = 0; slot < 3; ++slot) {
          int fitRotation = 0;
          benchmark::DoNotOptimize(f.tray->IsFitSquareToGridOnAnyRotation(slot, fitRotation));
        }
      },
      [&] {
        for (const auto& piece : tray) benchmark::DoNotOptimize(baseline::Fit(piece, free));
      });
}
BENCHMARK(BM_RatioSquareMoveCheckNoFitPerTray);

// The two-line placement, placed and lifted (see BM_SquarePlaceAndLiftTwoLineClear).
void BM_RatioSquarePlaceAndLiftTwoLineClear(benchmark::State& state) {
  Fixture f(false);
  if (!Built(state, f)) return;
  FillAllButTwoLines(f);
  const Placement placement = TwoLinePlacement();
  BaselineTwoLines plain(f);
  benchutil::Alternate(
      state, [&] { benchmark::DoNotOptimize(PlaceAndLift(f, placement)); },
      [&] { benchmark::DoNotOptimize(plain.PlaceAndLift()); });
}
BENCHMARK(BM_RatioSquarePlaceAndLiftTwoLineClear);

}  // namespace
