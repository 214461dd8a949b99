// The tray's fit tests and move check on small fixtures: a tray with hand-made pieces in its slots
// and, where a board is needed, a real board whose free cells the test chooses.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/board/CellScript.h"
#include "game/board/GridManagerScript.h"
#include "game/input/HexaInputShapeScript.h"
#include "game/input/InputShapScript.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/BoardFixture.h"
#include "platform/headless/HeadlessLoop.h"

using Vantile::CellStructure;
using Vantile::Placement;
using Vantile::Vector2Int;

namespace {

const CellStructure kSingle{{0, 0}};
const CellStructure kLine2{{0, 0}, {1, 0}};
const CellStructure kLine3{{0, 0}, {1, 0}, {2, 0}};
const CellStructure kCorner{{0, 0}, {0, 1}, {1, 1}};
const CellStructure kHexTriangle{{0, 0}, {1, 0}, {0, 1}};
// Written into a piece before a check; only a check that ran replaces it.
const std::vector<Placement> kUntouched{{{-5, -5}}};

// The fixture's world starts with a tray and no board; a test that needs a board asks Board() for
// one.
class ShapeManagerScriptFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    tray = world.CreateGameObject("tray")->AddComponent<ShapeManagerScript>();
  }
  void TearDown() override { engine::Log::SetEchoToStderr(true); }

  // Sets the piece's fields directly and stores its object in the slot. The slot is used straight
  // as an index, so it must be one of the tray's own, 0 to 2.
  InputShapScript* PutSquarePiece(int slot, const CellStructure& cells, bool rotatable,
                                  bool symmetrical) {
    auto* piece = world.CreateGameObject("piece" + std::to_string(slot))
                      ->AddComponent<InputShapScript>();
    piece->shapeCellStructure = cells;
    piece->isRotatable = rotatable;
    piece->isSymmetrical = symmetrical;
    piece->SetFirstTwoFittedShapeCoordinates(kUntouched);
    tray->currentShapes[static_cast<size_t>(slot)] = &piece->gameObject();
    return piece;
  }
  HexaInputShapeScript* PutHexPiece(int slot, const CellStructure& cells, bool rotatable) {
    auto* piece = world.CreateGameObject("hex" + std::to_string(slot))
                      ->AddComponent<HexaInputShapeScript>();
    piece->shapeCellStructure = cells;
    piece->isRotatable = rotatable;
    piece->SetFirstTwoFittedShapeCoordinates(kUntouched);
    tray->currentShapes[static_cast<size_t>(slot)] = &piece->gameObject();
    return piece;
  }

  // A real board with every cell filled except `free` (which get `freeValue`); nullptr while
  // the board cannot be built yet.
  GridManagerScript* Board(bool hex, const std::set<Vector2Int>& free, int freeValue = 0) {
    GridManagerScript* grid = testutil::MakeBareBoard(world, hex);
    if (GridManagerScript::Instance() != grid || grid->GridWidth() != 10 ||
        grid->GetClearanceGridValue({4, 4}) != 0 || (hex && grid->axialHexColumnsBackward.size() != 9)) {
      // A null result reports the missing board because gtest's ASSERT macros return without a
      // value, which a function returning a pointer does not allow.
      return nullptr;
    }
    // Cells that read anything but 0 are left alone, so the corners of the 10-wide box that lie
    // off a hex board keep their off-board value.
    for (int y = 0; y < grid->GridHeight(); ++y)
      for (int x = 0; x < grid->GridWidth(); ++x)
        if (grid->GetClearanceGridValue({x, y}) == 0)
          grid->SetClearanceGridValue({x, y}, free.count({x, y}) ? freeValue : 1);
    return grid;
  }

  void Step(int frames) { platform::HeadlessLoop(world).RunFrames(frames); }
  bool Running(engine::RoutineHandle h) { return world.routines().IsRunning(h); }

  engine::World world;
  ShapeManagerScript* tray = nullptr;
};

// ASSERT_NE returns from the function it stands in, so the macro belongs in the test body, where
// it ends the test before a null board is used.
#define REQUIRE_BOARD(grid) \
  ASSERT_NE((grid), nullptr) << "the board was not built"

}  // namespace

TEST_F(ShapeManagerScriptFitTest, OrientationTestNeedsAPieceOfTheBoardKindInAValidSlot) {
  PutHexPiece(1, kSingle, false);
  // The 7 marks an untouched variable, so finding -1 afterwards proves that the failed call wrote
  // it. It is set again before the next slot.
  int fitRotation = 7;
  for (int slot : {-1, 0, 1, 3}) {
    EXPECT_FALSE(tray->IsFitSquareToGridOnAnyRotation(slot, fitRotation)) << slot;
    EXPECT_EQ(fitRotation, -1);
    fitRotation = 7;
  }
  GridManagerScript::SetIsHexGrid(true);
  PutSquarePiece(2, kSingle, false, true);
  for (int slot : {-1, 0, 2, 3}) {
    EXPECT_FALSE(tray->IsFitHexaToGridOnAnyRotation(slot, fitRotation)) << slot;
    EXPECT_EQ(fitRotation, -1);
    fitRotation = 7;
  }
}

TEST_F(ShapeManagerScriptFitTest, AllHexaSlotsFilledOnlyWithThreeHexPieces) {
  for (int slot = 0; slot < 3; ++slot) PutHexPiece(slot, kSingle, false);
  EXPECT_TRUE(tray->AllHexaCurrentBottomShapesExist());
  tray->currentShapes[1] = nullptr;
  EXPECT_FALSE(tray->AllHexaCurrentBottomShapesExist());
  // The tray is full again, but a square piece in slot 1 keeps the answer false, so the kind of
  // piece counts too.
  PutSquarePiece(1, kSingle, false, true);
  EXPECT_FALSE(tray->AllHexaCurrentBottomShapesExist());
}

TEST_F(ShapeManagerScriptFitTest, HexMoveCheckWithAnEmptySlotEndsWithoutTesting) {
  GridManagerScript::SetIsHexGrid(true);
  auto* first = PutHexPiece(0, kSingle, false);
  auto* third = PutHexPiece(2, kSingle, false);
  const auto handle = tray->StartRoutine(tray->HasMoveHexa());
  // No frame has run yet: the routine ended inside StartRoutine, because slot 1 is empty. The
  // steps after this give any late work the chance to show up in the pieces.
  EXPECT_FALSE(Running(handle));
  Step(4);
  EXPECT_EQ(first->FirstTwoFittedShapeCoordinatesView(), kUntouched);
  EXPECT_EQ(third->FirstTwoFittedShapeCoordinatesView(), kUntouched);
  EXPECT_EQ(tray->FitVariantShapeIndex(), -1);
}

TEST_F(ShapeManagerScriptFitTest, MoveCheckWaitsForSlidesAndFadesToEnd) {
  auto* piece = PutSquarePiece(0, kSingle, false, true);
  tray->SetMovingPieceIn(true);
  const auto handle = tray->StartRoutine(tray->HasMove());
  Step(3);
  tray->SetMovingPieceIn(false);
  tray->SetFadingOutPiece(true);
  Step(3);
  EXPECT_TRUE(Running(handle));
  EXPECT_EQ(piece->FirstTwoFittedShapeCoordinates(), kUntouched);
  tray->SetFadingOutPiece(false);
  Step(1);
  // There is no board in this test, so it asks just whether the check wrote something, not what it
  // found.
  EXPECT_NE(piece->FirstTwoFittedShapeCoordinates(), kUntouched);
}

TEST_F(ShapeManagerScriptFitTest, TurnedPairOnTheBoardFitsAfterOneQuarterTurn) {
  auto* grid = Board(false, {{4, 4}, {4, 3}});
  REQUIRE_BOARD(grid);
  auto* piece = PutSquarePiece(0, kLine2, true, true);
  int fitRotation = 0;
  // One quarter turn takes (1, 0) to (0, -1). Anchored at (4, 4) the turned pair covers (4, 4) and
  // (4, 3), the two free cells, and the placement lists the anchor first.
  EXPECT_TRUE(tray->IsFitSquareToGridOnAnyRotation(0, fitRotation));
  EXPECT_EQ(fitRotation, 1);
  EXPECT_EQ(piece->FirstTwoFittedShapeCoordinates(), (std::vector<Placement>{{{4, 4}, {4, 3}}}));
  // The piece's own cells are not turned by the test.
  EXPECT_EQ(piece->shapeCellStructure, kLine2);

  // Without turning, the pair needs two free cells side by side in a row, which this board lacks,
  // and the 1 from the last call has to give way to -1.
  piece->isRotatable = false;
  EXPECT_FALSE(tray->IsFitSquareToGridOnAnyRotation(0, fitRotation));
  EXPECT_EQ(fitRotation, -1);
}

TEST_F(ShapeManagerScriptFitTest, BoardScanReadsPreviewedCellsAsFree) {
  auto* grid = Board(false, {{9, 9}}, 2);
  REQUIRE_BOARD(grid);
  // Two stale placements go in to show that the scan replaces the list instead of adding to it; a
  // scan without a fit leaves it empty.
  std::vector<Placement> found{{{1, 1}}, {{2, 2}}};
  EXPECT_TRUE(tray->IsFitSquareToGrid(kSingle, found));
  EXPECT_EQ(found, (std::vector<Placement>{{{9, 9}}}));
  EXPECT_FALSE(tray->IsFitSquareToGrid(kLine2, found));
  EXPECT_TRUE(found.empty());
  // The pieces' own anchor test reads the same board.
  EXPECT_EQ(InputShapScript::CheckFitAtLocation({9, 9}, kSingle), (Placement{{9, 9}}));
  EXPECT_EQ(InputShapScript::CheckFitAtLocation({9, 9}, kLine2), std::nullopt);
  EXPECT_EQ(InputShapScript::CheckFitAtLocation({10, 9}, kSingle), std::nullopt);
}

TEST_F(ShapeManagerScriptFitTest, HexAnchorTestRefusesCellsOffTheBoard) {
  auto* grid = Board(true, {{0, 4}, {0, 5}, {8, 4}});
  REQUIRE_BOARD(grid);
  const CellStructure upPair{{0, 0}, {0, 1}};
  EXPECT_EQ(HexaInputShapeScript::CheckFitAtLocation({0, 4}, upPair), (Placement{{0, 4}, {0, 5}}));
  // (0, 3) is inside the box but not on the hex board.
  EXPECT_EQ(HexaInputShapeScript::CheckFitAtLocation({0, 3}, upPair), std::nullopt);
  // The second cell is (9, 4): inside the 10-wide box, but row 4 of the hex board ends at x = 8.
  EXPECT_EQ(HexaInputShapeScript::CheckFitAtLocation({8, 4}, kLine2), std::nullopt);
}

TEST_F(ShapeManagerScriptFitTest, SquareMoveCheckTurnsTheHighestSlotThatFitsTurned) {
  // Slot 0: a bar of three fits only upright (one turn); slot 2: a corner fits only after three.
  auto* grid = Board(false, {{7, 7}, {7, 6}, {7, 5}, {2, 2}, {3, 2}, {3, 3}});
  REQUIRE_BOARD(grid);
  PutSquarePiece(0, kLine3, true, true);
  PutSquarePiece(2, kCorner, true, false);
  const auto handle = tray->StartRoutine(tray->HasMoveSquare());
  Step(2);
  EXPECT_TRUE(Running(handle));  // one piece per frame
  Step(1);
  EXPECT_FALSE(Running(handle));
  EXPECT_EQ(tray->FitVariantShapeIndex(), 2);
  EXPECT_EQ(tray->FitRotationVariant(), 3);
}

TEST_F(ShapeManagerScriptFitTest, SquareMoveCheckStopsAtAPieceThatFitsAsItLies) {
  auto* grid = Board(false, {{0, 0}, {1, 0}});
  REQUIRE_BOARD(grid);
  PutSquarePiece(1, kLine2, true, true);
  auto* last = PutSquarePiece(2, kSingle, false, true);
  const auto handle = tray->StartRoutine(tray->HasMoveSquare());
  Step(1);
  EXPECT_FALSE(Running(handle));
  // Here -1 means that no piece has to be turned, not that nothing fits: the pair lies on (0, 0)
  // and (1, 0) as it is.
  EXPECT_EQ(tray->FitVariantShapeIndex(), -1);
  EXPECT_EQ(last->FirstTwoFittedShapeCoordinates(), kUntouched);  // never reached
}

TEST_F(ShapeManagerScriptFitTest, HexMoveCheckPicksAPieceThatFitsAfterAHalfTurn) {
  auto* grid = Board(true, {{4, 4}, {3, 4}, {4, 3}});
  REQUIRE_BOARD(grid);
  // The bars fill slots 0 and 2 because the hex check tests nothing while a slot is empty. They
  // may not turn, and no three free cells lie in a line for them.
  PutHexPiece(0, {{0, 0}, {1, 0}, {2, 0}}, false);
  // A half turn negates the axial offsets, giving (0, 0), (-1, 0) and (0, -1). Anchored at (4, 4)
  // that is (4, 4), (3, 4) and (4, 3), the free cells; unturned, no anchor fits.
  PutHexPiece(1, kHexTriangle, true);
  PutHexPiece(2, {{0, 0}, {1, 0}, {2, 0}}, false);
  const auto handle = tray->StartRoutine(tray->HasMoveHexa());
  Step(4);
  EXPECT_FALSE(Running(handle));
  EXPECT_EQ(tray->FitVariantShapeIndex(), 1);
}
