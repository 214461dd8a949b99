// The hex piece on a real hex board: the anchor mapping, hints, placement, return and the sticky
// highlight.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/board/CellScript.h"
#include "game/board/GridManagerScript.h"
#include "game/board/ShapeScript.h"
#include "game/input/HexaInputShapeScript.h"
#include "game/pieces/ShapeData.h"
#include "game/BoardFixture.h"
#include "game/input/HexPieceFixture.h"
#include "platform/headless/HeadlessLoop.h"

using Vantile::Placement;
using Vantile::Vector2Int;
using testutil::NamedSprite;

namespace {

// Loads a hex board for each test, with the cell maker assigned before LoadHexGrid needs it.
// Pieces come from MakePiece, and the tests call CheckFit themselves with an anchor and that
// cell's position, in place of a collider contact.
struct HexBoardPieceFixture : ::testing::Test {
  engine::World world;
  platform::HeadlessLoop loop{world};
  GridManagerScript* board = nullptr;
  engine::SpritePtr blockSprite = NamedSprite("block");

  void SetUp() override {
    board = world.CreateGameObject("Board")->AddComponent<GridManagerScript>();
    board->hexCellPrefab = testutil::MakeBoardCell;
    board->LoadHexGrid();
    loop.RunFrames(1);
  }

  // Needs both values: an open centre cell reads 0 and the corner of the array, which lies outside
  // the hexagon, reads -1. A grid holding zeros everywhere would fail here.
  bool Built() const { return board->GetClearanceGridValue({4, 4}) == 0 && board->GetClearanceGridValue({0, 0}) == -1; }

  // A rotatable piece resting at its tray place.
  HexaInputShapeScript* MakePiece(std::vector<Vector2Int> structure) {
    HexaInputShapeScript* piece = testutil::MakeHexPiece(world, std::move(structure), blockSprite, true);
    piece->transform().localScale = engine::Vec3::One() * piece->startScale;
    piece->defaultPosition = {1, -6, 0};
    piece->transform().SetPosition(piece->defaultPosition);
    return piece;
  }

  // Drops z, since CheckFit takes a flat position and placed blocks get a z of their own.
  engine::Vec2 CellPos(Vector2Int c) const { return board->GetCellGridValue(c)->transform().position().xy(); }
};

// A macro because ASSERT_TRUE returns from the function it is written in; inside a helper function
// it would leave the helper and let the test run on.
#define REQUIRE_BOARD() \
  ASSERT_TRUE(Built()) << "the board was not built"

}  // namespace

TEST_F(HexBoardPieceFixture, AnchorTestAddsBothOffsets) {
  REQUIRE_BOARD();
  const std::vector<Vector2Int> structure{{0, 0}, {1, 1}};
  // (1, 1) from the anchor (2, 3) is (3, 4); the square board's mapping would give (3, 2).
  EXPECT_EQ(HexaInputShapeScript::CheckFitAtLocation({2, 3}, structure), (Placement{{2, 3}, {3, 4}}));
  struct Case {
    int value;  // clearance value written at (3, 4)
    bool fits;
  };
  // A 1 is a filled cell, while 0 and 2 both count as free. The last case leaves (3, 4) at 0, so
  // the check after the loop depends on (3, 2) alone.
  for (const Case c : {Case{1, false}, Case{2, true}, Case{0, true}}) {
    board->SetClearanceGridValue({3, 4}, c.value);
    EXPECT_EQ(HexaInputShapeScript::CheckFitAtLocation({2, 3}, structure).has_value(), c.fits) << c.value;
  }
  board->SetClearanceGridValue({3, 2}, 1);  // the square mapping's cell does not matter here
  EXPECT_TRUE(HexaInputShapeScript::CheckFitAtLocation({2, 3}, structure).has_value());
  // Off the board: (8, 4) + (1, 1) = (9, 5).
  EXPECT_FALSE(HexaInputShapeScript::CheckFitAtLocation({8, 4}, structure).has_value());
}

TEST_F(HexBoardPieceFixture, AHintPlacementSkipsCoordinatesOutsideTheGrid) {
  REQUIRE_BOARD();
  HexaInputShapeScript* piece = MakePiece({{0, 0}});
  // One valid coordinate comes first, then one with a negative x, one with y too large and one
  // with x too large. The call has to pass over the last three without indexing the grid.
  piece->ToggleHintOnBoard({{4, 4}, {-1, 4}, {4, 9}, {10, 2}}, true);
  EXPECT_TRUE(board->GetCellGridValue({4, 4})->isHint);
  piece->ToggleHintOnBoard({{4, 4}}, false);
  EXPECT_FALSE(board->GetCellGridValue({4, 4})->isHint);
}

TEST_F(HexBoardPieceFixture, DropOnAFullHighlightPlacesThePieceOnThoseCells) {
  REQUIRE_BOARD();
  HexaInputShapeScript* piece = MakePiece({{0, 0}, {1, 0}, {0, 1}});
  piece->PickUp();
  piece->Drag({540, 300});
  EXPECT_TRUE(piece->isPicked);
  EXPECT_TRUE(piece->gridFitCollider->enabled());
  EXPECT_EQ(piece->transform().GetChild(1)->localScale, (engine::Vec3{1.1f, 1.1f, 1}));
  // From anchor (4, 4), the offsets (1, 0) and (0, 1) reach (5, 4) and (4, 5), which gives the
  // three highlighted cells that Drop then fills.
  piece->CheckFit({4, 4}, CellPos({4, 4}));
  EXPECT_EQ(board->GetHighlightNumber(), 3);
  piece->Drop(false);
  EXPECT_TRUE(piece->isFitted);
  EXPECT_EQ(board->GetHighlightNumber(), 0);
  const std::vector<Vector2Int> target{{4, 4}, {5, 4}, {4, 5}};
  for (size_t i = 0; i < target.size(); ++i) {
    EXPECT_EQ(board->GetClearanceGridValue(target[i]), 1);
    // MakeHexPiece names each block by its structure index, so block i belongs on target[i]
    // whatever order the children are in.
    engine::Transform* cell = piece->transform().Find(std::to_string(i));
    EXPECT_EQ(board->GetFittedShapeGridValue(target[i]), cell->gameObject().GetComponent<Vantile::ShapeScript>());
    const engine::Vec3 at = cell->position();
    EXPECT_NEAR(at.x, CellPos(target[i]).x, 1e-4);
    EXPECT_NEAR(at.y, CellPos(target[i]).y, 1e-4);
    EXPECT_EQ(at.z, -3);
    EXPECT_EQ(cell->localScale, (engine::Vec3{1.5f, 1.5f, 1.5f}));
  }
  loop.RunFrames(1);
  EXPECT_FALSE(piece->gridFitCollider);  // both colliders are gone with the placement
  EXPECT_FALSE(piece->pointerGrabCollider);
}

TEST_F(HexBoardPieceFixture, DropWithoutAFitReturnsThePieceToItsSlot) {
  REQUIRE_BOARD();
  HexaInputShapeScript* piece = MakePiece({{0, 0}, {1, 0}});
  // Fills the cell that the second block needs from anchor (4, 4), as (4, 4) + (1, 0) = (5, 4).
  // The anchor's own cell stays free, so the fit fails on the second block.
  board->SetClearanceGridValue({5, 4}, 1);
  piece->PickUp();
  piece->Drag({540, 300});
  piece->CheckFit({4, 4}, CellPos({4, 4}));  // (5, 4) is filled: no fit, nothing kept
  EXPECT_EQ(board->GetHighlightNumber(), 0);
  piece->Drop(false);
  EXPECT_FALSE(piece->isFitted);
  loop.RunFrames(2);
  EXPECT_EQ(piece->transform().position(), piece->defaultPosition);
  EXPECT_FLOAT_EQ(piece->transform().localScale.x, piece->startScale);
  EXPECT_EQ(piece->transform().GetChild(0)->localScale, (engine::Vec3{1.5f, 1.5f, 1}));
  EXPECT_FALSE(piece->gridFitCollider->enabled());
  // The anchor cell was free and tested, yet a failed drop must leave nothing written in it.
  EXPECT_EQ(board->GetClearanceGridValue({4, 4}), 0);
}

TEST_F(HexBoardPieceFixture, StickyHighlightPlacesWithinHalfASecondAndNotAfter) {
  REQUIRE_BOARD();
  // The sticky highlight also ends by distance, measured in cell diameters, so the diameter has to
  // be set before the timer runs.
  board->InitCellDiameterProperty();
  for (const bool late : {false, true}) {
    HexaInputShapeScript* piece = MakePiece({{0, 0}, {1, 0}});
    // The first round leaves a placed piece on (4, 2) and (5, 2). The late round uses (2, 6) and
    // (3, 6), so that an old piece cannot be the cause of its missing placement.
    const Vector2Int anchor = late ? Vector2Int{2, 6} : Vector2Int{4, 2};
    piece->PickUp();
    piece->Drag({540, 300});
    piece->transform().SetPosition(CellPos(anchor));  // cell 0 over the anchor's board cell
    piece->gridFitCollider->SetEnabled(false);        // contacts are reported by hand here
    piece->CheckFit(anchor, CellPos(anchor));
    // The pointer moves on: the cell under cell 0 is filled, the last fit stays highlighted.
    piece->EnableHighlightOnLastFitPos();
    EXPECT_FLOAT_EQ(piece->highlightStayTimer, 0.5f);
    piece->NoFit();  // a running timer is not extended
    // At 60 frames a second, 10 frames are about 0.17 s and stay inside the 0.5 s grace, while 32
    // frames are about 0.53 s and pass it.
    loop.RunFrames(late ? 32 : 10);
    EXPECT_EQ(board->GetHighlightNumber(), late ? 0 : 2);
    piece->Drop(false);
    EXPECT_EQ(piece->isFitted, !late) << (late ? "late" : "in time");
    EXPECT_EQ(board->GetClearanceGridValue(anchor), late ? 0 : 1);
  }
}

TEST_F(HexBoardPieceFixture, StickyHighlightEndsWhenCellZeroMovesTooFarAway) {
  REQUIRE_BOARD();
  board->InitCellDiameterProperty();
  ASSERT_GT(board->CellDiameter(), 0);
  HexaInputShapeScript* piece = MakePiece({{0, 0}});
  piece->PickUp();
  piece->Drag({540, 300});
  piece->transform().SetPosition(CellPos({4, 4}));
  piece->gridFitCollider->SetEnabled(false);
  piece->CheckFit({4, 4}, CellPos({4, 4}));
  piece->NoFit();
  // Just past the limit of one and a half cells. Only one frame runs afterwards, far less than the
  // 0.5 s timer, so it must be the distance that ends the highlight.
  const engine::Vec3 far = piece->transform().position() + engine::Vec3{1.6f * board->CellDiameter(), 0, 0};
  piece->transform().SetPosition(far);
  loop.RunFrames(1);
  EXPECT_EQ(board->GetHighlightNumber(), 0);
  piece->Drop(false);
  EXPECT_FALSE(piece->isFitted);
}
