// Fit tests on fixed boards: one piece's orientation test (every orientation it allows, up to two
// placements each) on an empty, a half-full and a one-free-cell board, and the work of a whole
// move check on a square board where no tray piece fits anywhere. The boards are real ones
// (GridManagerScript), so the figures include reading the board's clearance values.
#include <benchmark/benchmark.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/BoardFixture.h"
#include "game/board/CellScript.h"
#include "game/board/GridManagerScript.h"
#include "game/input/HexaInputShapeScript.h"
#include "game/input/InputShapScript.h"
#include "game/pieces/FitScan.h"
#include "game/pieces/ShapeManagerScript.h"

using Vantile::CellStructure;
using Vantile::Vector2Int;

namespace {

enum BoardFill { Empty = 0, HalfFull = 1, OneFree = 2 };

const char* FillName(int fill) {
  return fill == Empty ? "empty" : fill == HalfFull ? "half full" : "one free cell";
}

// A five-cell L: asymmetrical, so the square test tries all four quarter turns.
const CellStructure kSquareL{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}};
// A four-cell hex bend, rotatable: two half turns.
const CellStructure kHexBend{{0, 0}, {1, 0}, {2, 0}, {2, 1}};

struct Fixture {
  engine::World world;
  GridManagerScript* grid = nullptr;
  ShapeManagerScript* tray = nullptr;

  explicit Fixture(bool hex) {
    engine::Log::SetEchoToStderr(false);
    grid = testutil::MakeBareBoard(world, hex);
    tray = world.CreateGameObject("tray")->AddComponent<ShapeManagerScript>();
  }
  ~Fixture() { GridManagerScript::SetIsHexGrid(false); }

  bool BoardBuilt() const {
    return GridManagerScript::Instance() == grid && grid->GridWidth() == 10 &&
           grid->GetClearanceGridValue({4, 4}) == 0;
  }
  std::vector<Vector2Int> Cells() const {
    std::vector<Vector2Int> cells;
    for (int y = 0; y < grid->GridHeight(); ++y)
      for (int x = 0; x < grid->GridWidth(); ++x)
        if (grid->GetClearanceGridValue({x, y}) != -1) cells.push_back({x, y});
    return cells;
  }
  void Fill(int fill) {
    std::mt19937 random(7);
    const auto cells = Cells();
    for (const auto c : cells) {
      int value = 0;
      if (fill == HalfFull) value = static_cast<int>(random() & 1u);
      if (fill == OneFree) value = c == cells.back() ? 0 : 1;
      grid->SetClearanceGridValue(c, value);
    }
  }
  void FillChequered() {
    for (const auto c : Cells()) grid->SetClearanceGridValue(c, (c.x + c.y) % 2 == 0 ? 1 : 0);
  }
  void PutSquare(int slot, const CellStructure& cells, bool symmetrical) {
    auto* piece = world.CreateGameObject("piece")->AddComponent<InputShapScript>();
    piece->shapeCellStructure = cells;
    piece->isRotatable = true;
    piece->isSymmetrical = symmetrical;
    tray->currentShapes[static_cast<size_t>(slot)] = &piece->gameObject();
  }
  void PutHex(int slot, const CellStructure& cells) {
    auto* piece = world.CreateGameObject("piece")->AddComponent<HexaInputShapeScript>();
    piece->shapeCellStructure = cells;
    piece->isRotatable = true;
    tray->currentShapes[static_cast<size_t>(slot)] = &piece->gameObject();
  }
};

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

// The worst move check: a chequered board (every anchor passes or fails late) and a full tray of
// three asymmetrical pieces that fit nowhere, so every orientation of every piece is scanned.
// Reported per piece, the unit of work of one frame of the check.
void BM_SquareMoveCheckNoFitPerPiece(benchmark::State& state) {
  Fixture f(false);
  if (!f.BoardBuilt()) {
    state.SkipWithError("the board cannot be built in this tree");
    return;
  }
  f.FillChequered();
  f.PutSquare(0, kSquareL, false);
  f.PutSquare(1, {{0, 0}, {1, 0}, {1, 1}}, false);
  f.PutSquare(2, {{0, 0}, {1, 0}, {2, 0}, {1, 1}}, false);
  for (auto _ : state) {
    for (int slot = 0; slot < 3; ++slot) {
      int fitRotation = 0;
      benchmark::DoNotOptimize(f.tray->IsFitSquareToGridOnAnyRotation(slot, fitRotation));
      if (fitRotation != -1) state.SkipWithError("a piece fits; the fixture is wrong");
    }
  }
  state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_SquareMoveCheckNoFitPerPiece);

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
