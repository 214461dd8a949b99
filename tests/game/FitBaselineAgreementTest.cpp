// The tray's fit tests against two others on thousands of random boards: the plain bitboard the
// benchmarks measure them against (BitboardBaseline.h) and the cell-by-cell scan of a copy of
// the board (FitScan::Board). All three must agree on whether a piece fits, its fit rotation and
// its hint (the first two placements, or the single placement of the whole test). The pieces
// change in their slots from board to board, so what the tray prepares per piece is remade.
#include <gtest/gtest.h>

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

using Vantile::CellStructure;
using Vantile::FitScan;
using Vantile::Placement;
using Vantile::Vector2Int;

namespace {

constexpr int kBoards = 3000;

struct PieceCase {
  CellStructure cells;
  bool rotatable;
  bool symmetrical;  // square pieces only
};

// Asymmetrical and symmetrical, fixed and turning, long ones that reach over the edges, and
// structures without the origin or with negative offsets (which the scans must treat alike).
const std::vector<PieceCase> kSquarePieces{
    {{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}, true, false},
    {{{0, 0}, {1, 0}}, true, true},
    {{{0, 0}, {1, 0}, {1, 1}}, true, false},
    {{{0, 0}, {1, 0}, {2, 0}, {1, 1}}, true, false},
    {{{0, 0}}, false, true},
    {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, true, true},
    {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, false, true},
    {{{0, 0}, {1, 0}, {1, 1}, {2, 1}}, true, true},
    {{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}, false, true},
    {{{1, 1}, {2, 1}}, true, true},
    {{{0, 0}, {-1, 0}, {0, -2}}, true, false},
};
const std::vector<PieceCase> kHexPieces{
    {{{0, 0}, {1, 0}, {2, 0}, {2, 1}}, true, false},
    {{{0, 0}, {1, 0}, {0, 1}}, true, false},
    {{{0, 0}, {1, 0}, {2, 0}}, true, false},
    {{{0, 0}}, false, false},
    {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, true, false},
    {{{0, 0}, {0, 1}, {0, 2}, {0, 3}}, true, false},
    {{{0, 0}, {1, -1}, {2, -2}}, false, false},
    {{{0, 0}, {1, 0}, {0, 1}, {-1, 1}, {-1, 0}, {0, -1}, {1, -1}}, false, false},
    {{{2, 0}, {3, 0}}, true, false},
};

using Placements = std::vector<Placement>;

Placements FromBaseline(const baseline::Answer& a, size_t cells) {
  Placements out;
  for (int p = 0; p < a.hintCount; ++p) {
    Placement placement;
    for (size_t i = 0; i < cells; ++i) placement.push_back({a.hint[p][i].x, a.hint[p][i].y});
    out.push_back(placement);
  }
  return out;
}

std::vector<baseline::Cell> ToBaseline(const CellStructure& cells) {
  std::vector<baseline::Cell> out;
  for (const auto c : cells) out.push_back({c.x, c.y});
  return out;
}

class FitBaselineAgreementTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { engine::Log::SetEchoToStderr(false); }
  void TearDown() override {
    GridManagerScript::SetIsHexGrid(false);
    engine::Log::SetEchoToStderr(true);
  }

  // A random board: a density per board, free cells empty or (one in five) previewed.
  void Randomize(GridManagerScript& grid, std::mt19937& random) {
    const double density = std::uniform_real_distribution<double>(0, 1)(random);
    for (int y = 0; y < grid.GridHeight(); ++y)
      for (int x = 0; x < grid.GridWidth(); ++x) {
        if (grid.GetClearanceGridValue({x, y}) == -1) continue;
        const bool filled = std::bernoulli_distribution(density)(random);
        const int value = filled ? 1 : (std::bernoulli_distribution(0.2)(random) ? 2 : 0);
        grid.SetClearanceGridValue({x, y}, value);
      }
  }

  engine::World world;
};

TEST_P(FitBaselineAgreementTest, FitsFitRotationAndHintAgreeOnRandomBoards) {
  const bool hex = GetParam();
  GridManagerScript* grid = testutil::MakeBareBoard(world, hex);
  ASSERT_EQ(GridManagerScript::Instance(), grid);
  ASSERT_TRUE(grid->Bits().Valid());
  auto* tray = world.CreateGameObject("tray")->AddComponent<ShapeManagerScript>();
  std::vector<PieceInputBase*> slots;
  for (int slot = 0; slot < 3; ++slot) {
    engine::GameObject* object = world.CreateGameObject("piece");
    PieceInputBase* piece = hex ? static_cast<PieceInputBase*>(object->AddComponent<HexaInputShapeScript>())
                                : object->AddComponent<InputShapScript>();
    tray->currentShapes[static_cast<size_t>(slot)] = object;
    slots.push_back(piece);
  }
  const auto& pieces = hex ? kHexPieces : kSquarePieces;
  std::mt19937 random(hex ? 61 : 100);
  int fitting = 0, turned = 0, single = 0;
  for (int board = 0; board < kBoards; ++board) {
    Randomize(*grid, random);
    const baseline::U128 free =
        baseline::FreeCells(hex, [grid](int x, int y) { return grid->GetClearanceGridValue({x, y}); });
    const FitScan::Board copy = FitScan::Board::Of(grid->Rules());
    for (size_t p = 0; p < pieces.size(); ++p) {
      const PieceCase& c = pieces[p];
      // Pieces move from slot to slot, so a slot's prepared piece is always stale.
      const int slot = static_cast<int>((p + static_cast<size_t>(board)) % 3);
      PieceInputBase* piece = slots[static_cast<size_t>(slot)];
      piece->shapeCellStructure = c.cells;
      piece->isRotatable = c.rotatable;
      if (!hex) static_cast<InputShapScript*>(piece)->isSymmetrical = c.symmetrical;

      int fitRotation = -2;
      const bool fits = hex ? tray->IsFitHexaToGridOnAnyRotation(slot, fitRotation)
                            : tray->IsFitSquareToGridOnAnyRotation(slot, fitRotation);
      const Placements ours = hex ? static_cast<HexaInputShapeScript*>(piece)->FirstTwoFittedShapeCoordinatesView()
                                  : static_cast<InputShapScript*>(piece)->FirstTwoFittedShapeCoordinates();
      const auto reference =
          hex ? FitScan::HexOnAnyRotation(copy, grid->axialHexColumnsBackward, c.cells, c.rotatable)
              : FitScan::SquareOnAnyRotation(copy, c.cells, c.rotatable, c.symmetrical);
      const int orientations = hex ? FitScan::HexOrientations(c.rotatable)
                                   : FitScan::SquareOrientations(c.rotatable, c.symmetrical);
      const baseline::Answer plain = baseline::Fit(baseline::MakePiece(ToBaseline(c.cells), hex, orientations), free);
      const std::string where = "board " + std::to_string(board) + ", piece " + std::to_string(p);

      EXPECT_EQ(fits, reference.fits) << where;
      EXPECT_EQ(fitRotation, reference.fitRotation) << where;
      EXPECT_EQ(ours, reference.firstTwoFittedShapeCoordinates) << where;
      EXPECT_EQ(plain.fits, reference.fits) << where;
      EXPECT_EQ(plain.fitRotation, reference.fitRotation) << where;
      EXPECT_EQ(FromBaseline(plain, c.cells.size()), reference.firstTwoFittedShapeCoordinates) << where;

      // One orientation as it lies.
      Placements asItLies;
      const bool fitsAsItLies = hex ? tray->IsFitHexaToGrid(c.cells, asItLies) : tray->IsFitSquareToGrid(c.cells, asItLies);
      Placements scanned;
      const bool scannedFits = hex ? FitScan::ScanHex(copy, grid->axialHexColumnsBackward, c.cells, scanned)
                                   : FitScan::ScanSquare(copy, c.cells, scanned);
      EXPECT_EQ(fitsAsItLies, scannedFits) << where;
      EXPECT_EQ(asItLies, scanned) << where;

      fitting += reference.fits;
      turned += reference.fitRotation > 0;
      single += reference.firstTwoFittedShapeCoordinates.size() == 1;
    }
    if (HasFailure()) break;
  }
  // The random boards reach every kind of answer.
  EXPECT_GT(fitting, kBoards);
  EXPECT_GT(turned, 100);
  EXPECT_GT(single, 100);
}

// The bits and the line flags follow every write: a cell is usable when its value is 0 or 2 and
// counts towards a line when it is not 0; a line is complete when all its cells count.
TEST_P(FitBaselineAgreementTest, BitsAndLineChecksFollowEveryWrite) {
  const bool hex = GetParam();
  GridManagerScript* grid = testutil::MakeBareBoard(world, hex);
  ASSERT_EQ(GridManagerScript::Instance(), grid);
  const Vantile::BoardBits& bits = grid->Bits();
  std::vector<Vector2Int> cells;
  for (int y = 0; y < grid->GridHeight(); ++y)
    for (int x = 0; x < grid->GridWidth(); ++x)
      if (grid->GetClearanceGridValue({x, y}) != -1) cells.push_back({x, y});
  ASSERT_EQ(cells.size(), hex ? 61u : 100u);
  const auto complete = [grid](const std::vector<Vector2Int>& line) {
    for (const auto c : line)
      if (grid->GetClearanceGridValue(c) == 0) return false;
    return !line.empty();
  };
  std::vector<std::vector<Vector2Int>> rows(static_cast<size_t>(grid->GridHeight())), columns(10);
  for (const auto c : cells) {
    rows[static_cast<size_t>(c.y)].push_back(c);
    columns[static_cast<size_t>(c.x)].push_back(c);
  }
  std::mt19937 random(hex ? 7 : 8);
  int completeLines = 0;
  for (int write = 0; write < 20000; ++write) {
    const Vector2Int c = cells[random() % cells.size()];
    // Mostly filled, so lines do complete.
    const int value = std::discrete_distribution<int>({2, 12, 1})(random);
    grid->SetClearanceGridValue(c, value);
    const int bit = bits.Index(c);
    ASSERT_GE(bit, 0);
    EXPECT_EQ((bits.usable() >> bit & 1) != 0, value != 1);
    EXPECT_EQ((bits.filled() >> bit & 1) != 0, value != 0);
    for (int y = 0; y < grid->GridHeight(); ++y) {
      EXPECT_EQ(grid->CheckIfRowIsClearable(y), complete(rows[static_cast<size_t>(y)])) << "row " << y;
      completeLines += grid->CheckIfRowIsClearable(y);
    }
    for (int i = 0; i < (hex ? 18 : 10); ++i) {
      const bool lineComplete = hex ? grid->CheckIfHexaColumnIsClearable(i) : grid->CheckIfSquareColumnIsClearable(i);
      EXPECT_EQ(lineComplete, complete(hex ? grid->hexRowColumnGrid[static_cast<size_t>(i)] : columns[static_cast<size_t>(i)]))
          << "line " << i;
    }
    if (HasFailure()) break;
  }
  EXPECT_GT(completeLines, 100);
}

INSTANTIATE_TEST_SUITE_P(Boards, FitBaselineAgreementTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "hex" : "square"; });

}  // namespace
