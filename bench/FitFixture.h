#pragma once
// The boards and pieces of the fit benchmarks: real boards (GridManagerScript) filled empty, half
// full, with one free cell or chequered, tray pieces, and the same boards and pieces for the
// plain bitboard baseline (tests/game/BitboardBaseline.h).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/BitboardBaseline.h"
#include "game/BoardFixture.h"
#include "game/board/GridManagerScript.h"
#include "game/input/HexaInputShapeScript.h"
#include "game/input/InputShapScript.h"
#include "game/rules/FitScan.h"
#include "game/pieces/ShapeManagerScript.h"

namespace fitbench {

using Vantile::CellStructure;
using Vantile::Placement;
using Vantile::Vector2Int;

enum BoardFill { Empty = 0, HalfFull = 1, OneFree = 2 };

inline const char* FillName(int fill) {
  return fill == Empty ? "empty" : fill == HalfFull ? "half full" : "one free cell";
}

// A five-cell L: asymmetrical, so the square test tries all four quarter turns.
inline const CellStructure kSquareL{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}};
// A four-cell hex bend, rotatable: two half turns.
inline const CellStructure kHexBend{{0, 0}, {1, 0}, {2, 0}, {2, 1}};

// The worst move check's tray: three asymmetrical pieces that fit nowhere on the chequered board,
// so every orientation of every piece is scanned.
inline const CellStructure kTrayCorner{{0, 0}, {1, 0}, {1, 1}};
inline const CellStructure kTrayT{{0, 0}, {1, 0}, {2, 0}, {1, 1}};
inline const std::array<const CellStructure*, 3> kNoFitTray{&kSquareL, &kTrayCorner, &kTrayT};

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
  // The board's free cells for the baseline.
  baseline::U128 Free(bool hex) const {
    return baseline::FreeCells(hex, [this](int x, int y) { return grid->GetClearanceGridValue({x, y}); });
  }
  void PutSquare(int slot, const CellStructure& cells, bool symmetrical) {
    auto* piece = world.CreateGameObject("piece")->AddComponent<InputShapScript>();
    piece->shapeCellStructure = cells;
    piece->isRotatable = true;
    piece->isSymmetrical = symmetrical;
    tray->currentShapes[static_cast<size_t>(slot)] = &piece->gameObject();
  }
  void PutNoFitTray() {
    FillChequered();
    for (int slot = 0; slot < 3; ++slot) PutSquare(slot, *kNoFitTray[static_cast<size_t>(slot)], false);
  }
  void PutHex(int slot, const CellStructure& cells) {
    auto* piece = world.CreateGameObject("piece")->AddComponent<HexaInputShapeScript>();
    piece->shapeCellStructure = cells;
    piece->isRotatable = true;
    tray->currentShapes[static_cast<size_t>(slot)] = &piece->gameObject();
  }
};



// False, with the benchmark skipped, when the board could not be built.
inline bool Built(benchmark::State& state, const Fixture& f) {
  if (f.BoardBuilt()) return true;
  state.SkipWithError("the board cannot be built in this tree");
  return false;
}

inline std::vector<baseline::Cell> BaselineCells(const CellStructure& cells) {
  std::vector<baseline::Cell> out;
  for (const auto c : cells) out.push_back({c.x, c.y});
  return out;
}

// A drop that completes two lines: the 5-cell L at (0, 2) fills the last free cells of row 0 and
// column 0. One iteration writes its five cells, reads which lines are complete (the clear reads
// the same line flags) and lifts the piece again (five more writes).
inline Placement TwoLinePlacement() {
  return *Vantile::FitScan::CheckFitAtLocation([](Vector2Int) { return 0; }, {0, 2}, kSquareL, false);
}

inline std::array<baseline::Piece, 3> BaselineNoFitTray() {
  std::array<baseline::Piece, 3> tray;
  for (size_t slot = 0; slot < 3; ++slot) tray[slot] = baseline::MakePiece(BaselineCells(*kNoFitTray[slot]), false, 4);
  return tray;
}

inline void FillAllButTwoLines(Fixture& f) {
  const Placement piece = TwoLinePlacement();
  for (const auto c : f.Cells()) {
    const bool onLines = c.x == 0 || c.y == 0;
    const bool underPiece = std::find(piece.begin(), piece.end(), c) != piece.end();
    f.grid->SetClearanceGridValue(c, onLines && !underPiece ? 1 : 0);
  }
}

// The two-line drop on the board: its five cells written, the complete lines counted (the clear
// reads the same line flags) and the piece lifted again (five more writes).
inline int PlaceAndLift(Fixture& f, const Placement& placement) {
  for (const auto c : placement) f.grid->SetClearanceGridValue(c, 1);
  int complete = 0;
  for (int i = 0; i < 10; ++i) complete += f.grid->CheckIfRowIsClearable(i) + f.grid->CheckIfSquareColumnIsClearable(i);
  for (const auto c : placement) f.grid->SetClearanceGridValue(c, 0);
  return complete;
}

// The same on the baseline's bits.
struct BaselineTwoLines {
  baseline::SquareLines lines;
  baseline::U128 filled = 0;
  Placement placement;

  explicit BaselineTwoLines(const Fixture& f)
      : filled(~f.Free(false) & (baseline::One(100) - 1)), placement(TwoLinePlacement()) {}
  int PlaceAndLift() {
    baseline::U128 mask = 0;
    for (const auto c : placement) mask |= baseline::One(baseline::BitOf(false, c.x, c.y));
    filled |= mask;
    const int complete = lines.Complete(filled);
    filled &= ~mask;
    return complete;
  }
};

}  // namespace fitbench
