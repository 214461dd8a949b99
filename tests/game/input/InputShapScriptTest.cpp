/*
 * Exercises a square piece from tray to board: set-up from shape data, pick-up, drag, drop, fit
 * status, hints and quarter turns. PickUp, Drag and Drop are called directly in that order, and
 * board contacts are replaced by calls to CheckFit, NoFit and EnableHighlightOnLastFitPos. A fit
 * found by CheckFit is remembered by the piece, and Drop uses it for as long as the sticky timer
 * has not run out. Timed behaviour is stepped with Frames at 60 frames a second, and the checks
 * sit a few frames either side of each deadline. Tests that need real cells build the board first
 * and stop if that fails.
 */
#include "game/input/InputShapScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/BoxCollider2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tweens.h"
#include "game/input/ShapeDrag.h"
#include "game/input/SquarePieceFixture.h"
#include "game/ui/GameUtils.h"

namespace {

using engine::Vec3;
using square_test::SquarePieceFixture;
using Vantile::Vector2Int;

// Angles compared modulo a full turn.
float Wrapped(float degrees) {
  // fmod keeps the sign, so -90 first stays -90 and then becomes 270. A rounding result such as
  // 359.995 is folded to 0; otherwise a comparison with 0 would miss by almost a full turn.
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360;
  return r > 359.99f ? 0 : r;
}

// Adds two readings to the piece fixture: the alpha of one block's sprite, and the height a lifted
// piece floats above the finger, converted from density-independent pixels to world units.
struct InputShapScriptTest : SquarePieceFixture {
  void SetUp() override {
    SquarePieceFixture::SetUp();
    Frames(1);
  }
  float Alpha(InputShapScript* piece, int cell = 0) { return piece->spriteRenderers[cell]->color.a; }
  float Lift() { return InputShapScript::JumpHeightDp * Vantile::GameUtils::DensityIndependentPixelsToWorldDistance(); }
};

TEST_F(InputShapScriptTest, InitTakesTheShapeDataAndWiresColliders) {
  InputShapScript* piece = MakePiece("L", {{0, 0}, {0, 1}, {1, 1}}, {0, 0, 0}, true, false);
  EXPECT_EQ(piece->ShapeCellStructure(), (Vantile::CellStructure{{0, 0}, {0, 1}, {1, 1}}));
  EXPECT_TRUE(piece->isRotatable);
  EXPECT_FALSE(piece->isSymmetrical);
  ASSERT_EQ(piece->spriteRenderers.size(), 3u);
  EXPECT_NE(piece->gameObject().GetComponent<ShapeDrag>(), nullptr);
  ASSERT_TRUE(piece->pointerGrabCollider);
  EXPECT_EQ(piece->pointerGrabCollider->size, (engine::Vec2{5, 5}));
  ASSERT_TRUE(piece->gridFitCollider);
  // The collider that touches the board belongs to block 0, which makes block 0 the anchor of
  // every fit test.
  EXPECT_EQ(&piece->gridFitCollider->gameObject(), &piece->transform().GetChild(0)->gameObject());
  EXPECT_FALSE(piece->gridFitCollider->enabled());  // only on while lifted
  // The grab zone in the world at tray scale.
  Vec3 zone = piece->GetGrabZoneSize();
  // A collider of 5 on a piece scaled to 0.43 covers 2.15 world units.
  EXPECT_NEAR(zone.x, 5 * 0.43f, 1e-5);
  EXPECT_NEAR(zone.y, 5 * 0.43f, 1e-5);
}

TEST_F(InputShapScriptTest, SetPositionIndexArrivesAsTextAndRejectsWhatIsNotASlot) {
  InputShapScript* piece = MakePiece("p", {{0, 0}}, {0, 0, 0});
  EXPECT_TRUE(piece->gameObject().SendMessage("SetPositionIndex", std::string("2")));
  EXPECT_EQ(piece->shapePositionIndex(), 2);
  // Valid slots are 0 to 2. The list covers no digits, empty text, one past the end, a negative
  // and trailing letters; after each of them the index set before must still be there.
  for (const char* bad : {"x", "", "3", "-1", "1a"}) {
    piece->gameObject().SendMessage("SetPositionIndex", std::string(bad));
    EXPECT_EQ(piece->shapePositionIndex(), 2) << bad;
  }
}

TEST_F(InputShapScriptTest, FirstDragLiftsThePieceAboveTheFingerAtFullSize) {
  InputShapScript* piece = MakePiece("I2", {{0, 0}, {0, 1}}, {3, -5, 0});
  piece->PickUp();
  EXPECT_EQ(piece->spriteRenderers[0]->sortingOrder, 10);
  // Lifting happens here and not in PickUp: the first Drag scales the piece up, enables the board
  // collider and hangs the piece on its carrier object.
  piece->Drag(ScreenOf(1, 2));
  ASSERT_TRUE(piece->isPicked);
  EXPECT_EQ(piece->transform().localScale, Vec3::One());
  EXPECT_EQ(piece->transform().GetChild(1)->localScale, (Vec3{1.2f, 1.2f, 1}));
  EXPECT_TRUE(piece->gridFitCollider->enabled());
  ASSERT_TRUE(piece->dragObject);
  EXPECT_EQ(piece->transform().parent(), &piece->dragObject->transform());
  EXPECT_NEAR(piece->shapeDistance, Lift(), 1e-5);
  // Two cells of 1.2 one unit apart: 2.2 high, so the piece sits 1.1 plus the lift above the finger.
  EXPECT_NEAR(piece->transform().position().x, 1, 1e-4);
  EXPECT_NEAR(piece->transform().position().y, 2 + 1.1f + Lift(), 1e-4);
  EXPECT_NEAR(piece->dragObject->transform().position().z, -4, 1e-5);
  // The grab zone keeps its world size at full scale.
  EXPECT_NEAR(piece->GetGrabZoneSize().x, 5 * 0.43f, 1e-5);

  // Beyond the top of the screen the piece stops at the top edge while the finger goes on.
  piece->Drag({540, 1920 + 400});
  // The pointer is 400 pixels above a screen 1920 high, and the piece is held at the top edge, y =
  // 9.6.
  EXPECT_NEAR(piece->transform().position().y, 9.6f, 1e-4);
}

TEST_F(InputShapScriptTest, DropWithoutAFitReturnsToTheSlotAtTrayScale) {
  InputShapScript* piece = MakePiece("p", {{0, 0}, {1, 0}}, {0, -7, 0});
  piece->defaultPosition = {2, -7, 0};
  int dropped = 0;
  piece->OnShapeDropped.Add([&dropped] { ++dropped; });
  piece->PickUp();
  piece->Drag(ScreenOf(0, 3));
  // Kept as a separate Ref so that the carrier's destruction can still be observed after Drop,
  // whatever the piece does with its own reference.
  engine::Ref<engine::GameObject> carrier = piece->dragObject;
  piece->Drop(false);
  EXPECT_EQ(dropped, 1);
  EXPECT_FALSE(piece->isPicked);
  EXPECT_FALSE(piece->isFitted);
  EXPECT_EQ(piece->shapeDistance, 0);
  // The move finishes in its first step.
  EXPECT_NEAR(piece->transform().position().x, 2, 1e-5);
  EXPECT_NEAR(piece->transform().position().y, -7, 1e-5);
  EXPECT_NEAR(piece->transform().localScale.x, 0.43f, 1e-6);
  EXPECT_EQ(piece->transform().GetChild(1)->localScale, (Vec3{1.7f, 1.7f, 1}));
  EXPECT_FALSE(piece->gridFitCollider->enabled());
  EXPECT_EQ(piece->spriteRenderers[0]->sortingOrder, 0);
  Frames(1);
  EXPECT_FALSE(carrier);
}

TEST_F(InputShapScriptTest, StickyHighlightLastsHalfASecondAndIsNotExtended) {
  InputShapScript* piece = MakePiece("p", {{0, 0}}, {0, 0, 0});
  // Stands in for an earlier successful CheckFit; the grace period has to have a last fit to hold
  // on to.
  piece->lastSeenShapeCoordinates = Vector2Int{3, 3};
  piece->NoFit();
  EXPECT_FLOAT_EQ(piece->highlightStayTimer, 0.5f);
  Frames(15);
  piece->NoFit();  // a running timer is not extended
  // After 15 frames 0.25 s are left. Had the second NoFit restarted the timer, it would read 0.5
  // here.
  EXPECT_LT(piece->highlightStayTimer, 0.3f);
  // This makes 29 frames, about 0.48 s, so the timer is barely alive; two more reach about 0.52 s
  // and end it, and the remembered fit goes with it.
  Frames(14);
  EXPECT_GT(piece->highlightStayTimer, 0);
  EXPECT_TRUE(piece->lastSeenShapeCoordinates.has_value());
  Frames(2);
  EXPECT_EQ(piece->highlightStayTimer, 0);
  EXPECT_FALSE(piece->lastSeenShapeCoordinates.has_value());
}

TEST_F(InputShapScriptTest, PiecePickedUpAgainAnotherPieceDropsTheLiftedOne) {
  InputShapScript* a = MakePiece("a", {{0, 0}}, {0, 0, 0});
  InputShapScript* b = MakePiece("b", {{0, 0}}, {4, 0, 0});
  // Drag lifts the piece even without a PickUp before it.
  a->Drag(ScreenOf(0, 0));
  // The signal reaches every listening piece, including the one it names. A lifted piece must
  // ignore its own pick-up and drop when another piece is named.
  Vantile::ShapeDragController::OnShapePickedUp.Invoke(&a->gameObject());
  EXPECT_TRUE(a->isPicked);
  Vantile::ShapeDragController::OnShapePickedUp.Invoke(&b->gameObject());
  EXPECT_FALSE(a->isPicked);
}

// Fit status changes and how the piece shows them.
TEST_F(InputShapScriptTest, TrayPieceThatStopsFittingShakesAndFadesOverASecond) {
  InputShapScript* piece = MakePiece("p", {{0, 0}, {1, 0}}, {0, 0, 0});
  // The status is 0 when the piece fits as it lies, 1 when it fits after a turn and -1 when it
  // fits at no rotation.
  piece->UpdateFitStatus(-1);
  EXPECT_TRUE(piece->ShapeDoesntFitAtAnyRotation());
  EXPECT_TRUE(engine::Tweens::IsTweening(&piece->gameObject()));  // the shake
  Frames(30);
  EXPECT_GT(Alpha(piece), 0.41f);  // half way through the fade
  EXPECT_LT(Alpha(piece), 0.99f);
  // 62 frames in all, just past the one-second fade but short of the 1.2 s shake. The 12 that
  // follow bring it to 74, about 1.23 s, when the shake is over too.
  Frames(32);
  EXPECT_NEAR(Alpha(piece, 1), 0.4f, 1e-4);
  EXPECT_TRUE(engine::Tweens::IsTweening(&piece->gameObject()));  // 1.2 s of shaking
  Frames(12);
  EXPECT_FALSE(engine::Tweens::IsTweening(&piece->gameObject()));
  EXPECT_NEAR(Wrapped(piece->transform().localEulerAngles.z), 0, 1e-3);
}

TEST_F(InputShapScriptTest, LiftedPieceThatStopsFittingFadesAtOnceWithoutShaking) {
  InputShapScript* piece = MakePiece("p", {{0, 0}}, {0, 0, 0});
  piece->Drag(ScreenOf(0, 0));
  piece->UpdateFitStatus(1);
  EXPECT_FALSE(piece->ShapeFitsAtCurrentRotation());
  EXPECT_NEAR(Alpha(piece), 0.4f, 1e-6);
  EXPECT_FALSE(engine::Tweens::IsTweening(&piece->gameObject()));
}

TEST_F(InputShapScriptTest, PieceThatFitsAgainIsOpaqueAtOnce) {
  InputShapScript* piece = MakePiece("p", {{0, 0}}, {0, 0, 0});
  piece->UpdateFitStatus(-1);
  // 80 frames are about 1.33 s, long enough for both fade and shake to end, so the return to full
  // alpha starts from a settled 0.4.
  Frames(80);
  ASSERT_NEAR(Alpha(piece), 0.4f, 1e-4);
  piece->UpdateFitStatus(0);
  EXPECT_EQ(Alpha(piece), 1);
}

// The flag justRotated replaces the shake with a plain fade for the next status change. An update
// that brings the same status must still clear it, or a later, unrelated change would lose its
// shake.
TEST_F(InputShapScriptTest, JustTurnedPieceFadesWithoutShakeAndAnUnchangedStatusOnlyClearsTheFlag) {
  InputShapScript* piece = MakePiece("p", {{0, 0}}, {0, 0, 0});
  piece->justRotated = true;
  piece->UpdateFitStatus(0);  // unchanged
  EXPECT_FALSE(piece->justRotated);
  EXPECT_EQ(Alpha(piece), 1);

  piece->justRotated = true;
  piece->UpdateFitStatus(5);  // clamped to 1
  EXPECT_FALSE(piece->ShapeFitsAtCurrentRotation());
  EXPECT_FALSE(piece->ShapeDoesntFitAtAnyRotation());
  EXPECT_FALSE(engine::Tweens::IsTweening(&piece->gameObject()));
  Frames(62);
  EXPECT_NEAR(Alpha(piece), 0.4f, 1e-4);
  piece->UpdateFitStatus(-7);
  EXPECT_TRUE(piece->ShapeDoesntFitAtAnyRotation());
  // 1 -> -1 was not fitting before either: no shake.
  EXPECT_FALSE(engine::Tweens::IsTweening(&piece->gameObject()));
}

TEST_F(InputShapScriptTest, HintIsShownOnlyForTheOnePlacementLeftAndClearedOnDrop) {
  InputShapScript* piece = MakePiece("p", {{0, 0}}, {0, 0, 0});
  // With two placements known the player still has a choice, so no hint appears; the single
  // placement set further down brings it up.
  piece->SetFirstTwoFittedShapeCoordinates({{{0, 0}}, {{1, 0}}});
  piece->PickUp();
  EXPECT_FALSE(piece->hintWasRendered);
  piece->Drop(true);
  piece->SetFirstTwoFittedShapeCoordinates({{{9, 9}}});
  piece->PickUp();
  EXPECT_TRUE(piece->hintWasRendered);
  piece->Drop(true);
  EXPECT_FALSE(piece->hintWasRendered);
}

TEST_F(InputShapScriptTest, NoFitBannerAsksForARotationOnlyWhenTurningHelps) {
  int highlights = 0;
  // HighlightRotation is static and outlives the test, while the handler writes to a local
  // counter. It must be removed before the test returns, or a later Invoke would write to a dead
  // variable.
  int id = InputShapScript::HighlightRotation.Add([&highlights] { ++highlights; });
  InputShapScript* piece = MakePiece("p", {{0, 0}, {1, 0}}, {0, 0, 0}, true, true);
  piece->PickUp();
  EXPECT_EQ(highlights, 0);  // fits as it lies: no banner
  piece->Drop(true);
  piece->UpdateFitStatus(-1);
  piece->PickUp();
  EXPECT_EQ(highlights, 0);
  piece->Drop(true);
  // Status 1 is the case where turning helps. Neither 0, already fitting, nor -1, hopeless at any
  // rotation, may raise the banner.
  piece->UpdateFitStatus(1);
  piece->PickUp();
  EXPECT_EQ(highlights, 1);
  InputShapScript::HighlightRotation.Remove(id);
}

TEST_F(InputShapScriptTest, LiftedPieceThatMustNowTurnShowsTheHintOfItsLastPlacement) {
  int highlights = 0;
  int id = InputShapScript::HighlightRotation.Add([&highlights] { ++highlights; });
  InputShapScript* piece = MakePiece("p", {{0, 0}, {1, 0}}, {0, 0, 0}, true, true);
  piece->PickUp();
  piece->Drag(ScreenOf(0, 0));
  // This placement is for the turned piece: a quarter turn makes (1, 0) into (0, 1), which from
  // anchor (4, 4) lands on (4, 3).
  piece->SetFirstTwoFittedShapeCoordinates({{{4, 4}, {4, 3}}});
  piece->UpdateFitStatus(1);
  EXPECT_TRUE(piece->hintWasRendered);
  EXPECT_EQ(highlights, 1);
  piece->UpdateFitStatus(1);  // nothing new
  EXPECT_EQ(highlights, 1);
  InputShapScript::HighlightRotation.Remove(id);
}

TEST_F(InputShapScriptTest, AnimatedQuarterTurnTurnsTheStructureAtOnceAndRefusesAnOverlappingTurn) {
  InputShapScript* piece = MakePiece("L", {{0, 0}, {1, 0}, {0, 1}}, {0, 0, 0}, true);
  int ended = 0;
  piece->RotateClockwise90Degrees([&ended] { ++ended; });
  // A clockwise turn maps (x, y) to (-y, x), because y in the structure runs down the board: right
  // (1, 0) becomes down (0, 1), and down (0, 1) becomes left (-1, 0).
  Vantile::CellStructure once{{0, 0}, {0, 1}, {-1, 0}};
  EXPECT_EQ(piece->ShapeCellStructure(), once);
  piece->RotateClockwise90Degrees([&ended] { ++ended; });  // still turning: refused
  EXPECT_EQ(piece->ShapeCellStructure(), once);
  // Nine frames, 0.15 s, are enough for the turn to finish. One callback, not two, shows that the
  // refused turn dropped its callback as well.
  Frames(9);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(piece->justRotated);
  EXPECT_NEAR(Wrapped(piece->transform().rotationZ()), 270, 1e-3);
  // Each block is turned back by as much as the piece turns, 270 + 90 = 360, so its picture stays
  // upright.
  EXPECT_NEAR(Wrapped(piece->transform().GetChild(2)->localEulerAngles.z), 90, 1e-3);

  // Three more turns close the circle: (1, 0) has gone to (0, 1), then moves on to (-1, 0), (0,
  // -1) and back to (1, 0). The wait inside the loop is needed because a turn begun during another
  // is refused.
  for (int i = 0; i < 3; ++i) {
    piece->RotateClockwise90Degrees({});
    Frames(9);
  }
  EXPECT_EQ(piece->ShapeCellStructure(), (Vantile::CellStructure{{0, 0}, {1, 0}, {0, 1}}));
  EXPECT_NEAR(Wrapped(piece->transform().rotationZ()), 0, 1e-3);
  EXPECT_NEAR(Wrapped(piece->transform().GetChild(1)->localEulerAngles.z), 0, 1e-3);
}

TEST_F(InputShapScriptTest, NonRotatablePieceIgnoresATurn) {
  InputShapScript* piece = MakePiece("O", {{0, 0}, {1, 0}}, {0, 0, 0}, false);
  bool ended = false;
  piece->RotateClockwise90Degrees([&ended] { ended = true; });
  Frames(10);
  EXPECT_EQ(piece->ShapeCellStructure(), (Vantile::CellStructure{{0, 0}, {1, 0}}));
  // A refused turn does not report an end, so a caller must not wait for the callback.
  EXPECT_FALSE(ended);
  EXPECT_NEAR(Wrapped(piece->transform().rotationZ()), 0, 1e-3);
}

TEST_F(InputShapScriptTest, InstantTurnsApplyAfterOneFrameWithoutMarkingARotation) {
  InputShapScript* piece = MakePiece("L", {{0, 0}, {1, 0}, {0, 1}}, {0, 0, 0}, true);
  piece->RotateClockwise90DegreesInstantly(2);
  // The structure is still the old one in the frame of the call; code that reads it must wait a
  // frame.
  EXPECT_EQ(piece->ShapeCellStructure(), (Vantile::CellStructure{{0, 0}, {1, 0}, {0, 1}}));
  Frames(1);
  // Two quarter turns negate both coordinates: (1, 0) becomes (-1, 0) and (0, 1) becomes (0, -1).
  EXPECT_EQ(piece->ShapeCellStructure(), (Vantile::CellStructure{{0, 0}, {-1, 0}, {0, -1}}));
  EXPECT_NEAR(Wrapped(piece->transform().localEulerAngles.z), 180, 1e-3);
  EXPECT_NEAR(Wrapped(piece->transform().GetChild(1)->localEulerAngles.z), 180, 1e-3);
  EXPECT_FALSE(piece->justRotated);
  // Not left rotating: an animated turn is accepted.
  piece->RotateClockwise90Degrees({});
  EXPECT_EQ(piece->ShapeCellStructure(), (Vantile::CellStructure{{0, 0}, {0, -1}, {1, 0}}));
}

TEST_F(InputShapScriptTest, ReactivationResetsTheTurn) {
  InputShapScript* piece = MakePiece("L", {{0, 0}, {1, 0}}, {0, 0, 0}, true);
  piece->RotateClockwise90DegreesInstantly(1);
  Frames(1);
  // Switching a piece off and on must undo structure, piece angle and block angles together; if
  // one were left turned, the picture and the cells tested for a fit would disagree.
  piece->gameObject().SetActive(false);
  piece->gameObject().SetActive(true);
  EXPECT_EQ(piece->ShapeCellStructure(), (Vantile::CellStructure{{0, 0}, {1, 0}}));
  EXPECT_EQ(piece->transform().localEulerAngles.z, 0);
  EXPECT_EQ(piece->transform().GetChild(1)->localEulerAngles.z, 0);
}

// With the board built by the board code.
TEST_F(InputShapScriptTest, AnchorTestMapsStructureDownTheBoardAndTreatsPreviewMarksAsFree) {
  ASSERT_NE(MakeBoard(), nullptr) << "the board was not built";
  Vantile::CellStructure hook{{0, 0}, {1, 0}, {0, 1}};
  auto at = InputShapScript::CheckFitAtLocation({3, 5}, hook);
  ASSERT_TRUE(at.has_value());
  // The x offset is added and the y offset subtracted: (3, 5) with (0, 1) gives (3, 4). The hex
  // piece adds both.
  EXPECT_EQ(*at, (Vantile::Placement{{3, 5}, {4, 5}, {3, 4}}));
  EXPECT_FALSE(InputShapScript::CheckFitAtLocation({3, 0}, hook).has_value());  // (3, -1) is off the board
  EXPECT_FALSE(InputShapScript::CheckFitAtLocation({9, 5}, hook).has_value());  // (10, 5) too
  board->SetClearanceGridValue({4, 5}, 2);
  EXPECT_TRUE(InputShapScript::CheckFitAtLocation({3, 5}, hook).has_value());
  board->SetClearanceGridValue({4, 5}, 1);
  EXPECT_FALSE(InputShapScript::CheckFitAtLocation({3, 5}, hook).has_value());
}

TEST_F(InputShapScriptTest, DropDuringTheStickyGracePlacesThePieceOnTheLastFittingCells) {
  ASSERT_NE(MakeBoard(), nullptr) << "the board was not built";
  InputShapScript* piece = MakePiece("p", {{0, 0}, {1, 0}}, {0, -7, 0});
  piece->PickUp();
  piece->Drag(ScreenOf(-2.5f, 0.5f));
  piece->gridFitCollider->SetEnabled(false);  // the contacts are reported by hand here
  // Cell (2, 5) has its centre at (2 - 4.5, 5 - 4.5) = (-2.5, 0.5), so the cell and the position
  // passed here agree.
  piece->CheckFit({2, 5}, {-2.5f, 0.5f});
  piece->EnableHighlightOnLastFitPos();  // slid onto a filled cell
  piece->transform().SetPosition({-2, 0.5f, -4});  // cell 0 still near that board cell
  Frames(10);
  ASSERT_GT(piece->highlightStayTimer, 0);
  Vantile::ShapeScript* first = piece->transform().GetChild(0)->gameObject().GetComponent<Vantile::ShapeScript>();
  piece->Drop(false);
  EXPECT_TRUE(piece->isFitted);
  EXPECT_EQ(board->GetClearanceGridValue({2, 5}), 1);
  EXPECT_EQ(board->GetClearanceGridValue({3, 5}), 1);
  EXPECT_EQ(board->GetFittedShapeGridValue({2, 5}), first);
  // Block 1 must snap to the centre of cell (3, 5), which is (-1.5, 0.5), even though the piece
  // was half a unit off when dropped.
  Vec3 cell = piece->transform().GetChild(1)->position();
  EXPECT_NEAR(cell.x, -1.5f, 1e-4);
  EXPECT_NEAR(cell.y, 0.5f, 1e-4);
  EXPECT_NEAR(cell.z, -3, 1e-4);
  EXPECT_EQ(piece->transform().GetChild(0)->localScale, (Vec3{1.7f, 1.7f, 1.7f}));
  // The colliders are destroyed at the drop, and their Refs are checked once a frame has passed.
  Frames(1);
  EXPECT_FALSE(piece->pointerGrabCollider);
  EXPECT_FALSE(piece->gridFitCollider);
}

TEST_F(InputShapScriptTest, StickyHighlightEndsWhenCellZeroMovesBeyondOneAndAHalfCells) {
  ASSERT_NE(MakeBoard(), nullptr) << "the board was not built";
  float reach = InputShapScript::CellDistanceToDropHighlight * board->CellDiameter();
  ASSERT_GT(reach, 0);
  InputShapScript* piece = MakePiece("p", {{0, 0}}, {-1.5f, -1.5f, 0});
  piece->CheckFit({3, 3}, {-1.5f, -1.5f});
  piece->NoFit();
  // Just inside the reach, and two frames are far too few for the 0.5 s timer, so both ways of
  // ending the highlight are ruled out.
  piece->transform().SetPosition({-1.5f + reach * 0.95f, -1.5f, 0});
  Frames(2);
  EXPECT_GT(piece->highlightStayTimer, 0);
  // On each axis the offset is 0.75 of the reach, but the straight-line distance is 0.75 x 1.414 =
  // 1.06 of it. A test per axis would wrongly keep the highlight.
  piece->transform().SetPosition({-1.5f + reach * 0.75f, -1.5f + reach * 0.75f, 0});  // ~1.06 x the reach
  Frames(1);
  EXPECT_EQ(piece->highlightStayTimer, 0);
  EXPECT_FALSE(piece->lastSeenShapeCoordinates.has_value());
  // With the fit forgotten, a drop sends the piece back.
  piece->Drop(false);
  EXPECT_FALSE(piece->isFitted);
}

}  // namespace
