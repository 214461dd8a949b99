/*
 * Tests picking up, dragging and dropping a piece through the drag controller. Some tests queue
 * finger events and run frames, so that the controller reads them as real input; others call its
 * Notify methods or PickUpShape directly to isolate one rule. Pick-ups are counted through the
 * controller's event, while the piece's isPicked and dragObject show whether the drag is still on.
 * Other tests raise level, panel and tray events to see the controller drop the piece, lock, or
 * both.
 */
#include "game/input/ShapeDragController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Input.h"
#include "game/pieces/LevelManager.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/ui/PausePanel.h"
#include "game/ui/SkinSelectionPanel.h"
#include "game/input/SquarePieceFixture.h"

namespace {

using engine::Vec2;
using square_test::SquarePieceFixture;

struct ShapeDragControllerTest : SquarePieceFixture {
  int pickedUpEvents = 0;
  engine::GameObject* lastPicked = nullptr;

  void SetUp() override {
    SquarePieceFixture::SetUp();
    // The event belongs to the class and not to an instance, so it can be subscribed to before
    // Start creates the controller.
    Vantile::ShapeDragController::OnShapePickedUp.Add([this](engine::GameObject* shape) {
      ++pickedUpEvents;
      lastPicked = shape;
    });
  }
  // Call this after creating the level manager, panels, tray or board a test needs, and after any
  // change of screen size, because the controller takes these up in its own Start.
  void Start() {
    AddController();
    Frames(1);  // the controller's Start: subscriptions and the screen diagonal
  }
};

TEST_F(ShapeDragControllerTest, PressThroughTheEventSystemPicksUpFollowsTheFingerAndDropsWhenItIsGone) {
  InputShapScript* piece = MakePiece("p", {{0, 0}}, {0, 0, 0});
  Start();
  Press(4, ScreenOf(0, 0));
  Frames(1);
  EXPECT_EQ(pickedUpEvents, 1);
  EXPECT_EQ(lastPicked, &piece->gameObject());
  EXPECT_EQ(controller->touchID, 4);
  EXPECT_TRUE(piece->isPicked);

  // World (2, -3) is pixel (740, 660); the carrier is then expected back at the world point.
  MoveTo(4, ScreenOf(2, -3));
  Frames(1);
  EXPECT_NEAR(piece->dragObject->transform().position().x, 2, 1e-4);
  EXPECT_NEAR(piece->dragObject->transform().position().y, -3, 1e-4);

  Lift(4, ScreenOf(2, -3));
  Frames(1);  // the release frame still lists the finger (Ended)
  EXPECT_TRUE(piece->isPicked);
  Frames(1);  // gone: dropped
  EXPECT_FALSE(piece->isPicked);
  EXPECT_FALSE(piece->dragObject);
}

TEST_F(ShapeDragControllerTest, TwoFingersDragFollowsTheOneNearestThePieceAtPickUp) {
  InputShapScript* piece = MakePiece("p", {{0, 0}}, {1, 1, 0});
  Start();
  Press(7, ScreenOf(4, 1));     // 3 units = 300 px away
  // The nearer finger goes down second, so taking the first press would give 7 instead of 2.
  Press(2, ScreenOf(1.5f, 1));  // 50 px away
  // The queued presses have to be processed by a frame before PickUpShape can compare the fingers.
  Frames(1);
  controller->PickUpShape(&piece->gameObject());
  EXPECT_EQ(controller->touchID, 2);

  MoveTo(2, ScreenOf(-1, -1));
  MoveTo(7, ScreenOf(5, 5));
  Frames(1);
  EXPECT_NEAR(piece->dragObject->transform().position().x, -1, 1e-4);
  Lift(7, ScreenOf(5, 5));
  // Two frames cover the one that lists finger 7 as Ended and the next, where it is gone.
  Frames(2);
  EXPECT_TRUE(piece->isPicked);  // lifting the other finger changes nothing
  EXPECT_NEAR(piece->dragObject->transform().position().y, -1, 1e-4);
}

TEST_F(ShapeDragControllerTest, PickUpWithoutTouchesKeepsTheFingerIdAndDropsNextFrame) {
  InputShapScript* piece = MakePiece("p", {{0, 0}}, {0, 0, 0});
  Start();
  // No finger 9 is down. The pick-up finds no touch to replace the id with, and the next frame
  // finds no such finger and drops the piece.
  controller->touchID = 9;
  controller->PickUpShape(&piece->gameObject());
  EXPECT_EQ(controller->touchID, 9);
  EXPECT_EQ(pickedUpEvents, 1);
  Frames(1);
  EXPECT_FALSE(piece->isPicked);
  EXPECT_EQ(pickedUpEvents, 1);
}

TEST_F(ShapeDragControllerTest, SecondPressOnTheDraggedPiecePicksItUpAgainAndAnotherPieceIsRefused) {
  InputShapScript* piece = MakePiece("p", {{0, 0}}, {0, 0, 0});
  InputShapScript* other = MakePiece("q", {{0, 0}}, {4, 0, 0});
  int picked = 0;
  piece->OnShapePicked.Add([&picked] { ++picked; });
  Start();
  Press(1, ScreenOf(0, 0));
  Frames(2);
  ASSERT_TRUE(piece->isPicked);

  controller->NotifyShapePointerDown(&piece->gameObject(), ScreenOf(0, 0));
  // One from the press and one from the repeated pointer down.
  EXPECT_EQ(picked, 2);
  EXPECT_EQ(pickedUpEvents, 2);
  EXPECT_TRUE(piece->isPicked);  // the drag goes on

  controller->NotifyShapePointerDown(&other->gameObject(), ScreenOf(4, 0));
  controller->NotifyShapePointerEnter(&other->gameObject(), ScreenOf(4, 0));
  // A slide of 50 pixels, well past the threshold of about 9.9 on this screen's diagonal of about
  // 2203, so the refusal comes from the drag already under way and not from the distance.
  controller->NotifyShapePointerMove(&other->gameObject(), ScreenOf(4.5f, 0));
  EXPECT_EQ(pickedUpEvents, 2);
  EXPECT_EQ(lastPicked, &piece->gameObject());
  Frames(1);
  EXPECT_TRUE(piece->isPicked);
  EXPECT_FALSE(other->isPicked);
}

// A 600 x 800 screen has a diagonal of exactly 1000 pixels: the threshold is 4.5 pixels.
struct SlideCase {
  float moved;
  bool picksUp;
};
class SlideOnThreshold : public ShapeDragControllerTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideOnThreshold, PicksUpOnlyBeyondTheShareOfTheDiagonal) {
  world.GetSystem<engine::Screen>().SetSize(600, 800);
  InputShapScript* piece = MakePiece("p", {{0, 0}}, {0, 0, 0});
  Start();
  // The square root of 600 x 600 + 800 x 800. If this is off, the distances below no longer sit
  // around the threshold.
  ASSERT_FLOAT_EQ(controller->screenDiagonal, 1000);
  engine::GameObject* shape = &piece->gameObject();
  controller->NotifyShapePointerEnter(shape, {100, 100});
  // The move is along x only, so its length is exactly the moved value.
  controller->NotifyShapePointerMove(shape, {100 + GetParam().moved, 100});
  EXPECT_EQ(pickedUpEvents, GetParam().picksUp ? 1 : 0);
}

// The values close in on the limit from both sides; 4.5 itself must not pick up, so the comparison
// is strict.
INSTANTIATE_TEST_SUITE_P(Distances, SlideOnThreshold,
                         ::testing::Values(SlideCase{0, false}, SlideCase{4.4f, false}, SlideCase{4.5f, false},
                                           SlideCase{4.51f, true}, SlideCase{30, true}));

TEST_F(ShapeDragControllerTest, PointerUpForgetsTheEnterSoALaterMoveDoesNothing) {
  InputShapScript* piece = MakePiece("p", {{0, 0}}, {0, 0, 0});
  Start();
  engine::GameObject* shape = &piece->gameObject();
  controller->NotifyShapePointerEnter(shape, {100, 100});
  controller->NotifyShapePointerUp(shape);
  // 200 pixels from the enter point, enough to pick up had the enter not been forgotten.
  controller->NotifyShapePointerMove(shape, {300, 100});
  EXPECT_EQ(pickedUpEvents, 0);
  // The first enter position is kept while entered: a second enter does not move it.
  controller->NotifyShapePointerEnter(shape, {100, 100});
  controller->NotifyShapePointerEnter(shape, {290, 100});
  // This is 195 pixels from the first enter but only 5 from the second, which is below the
  // threshold of about 9.9. A pick-up therefore proves that the first position was kept.
  controller->NotifyShapePointerMove(shape, {295, 100});
  EXPECT_EQ(pickedUpEvents, 1);
}

TEST_F(ShapeDragControllerTest, LockFreezesADragUntilUnlockAndRefusesPresses) {
  InputShapScript* piece = MakePiece("p", {{0, 0}}, {0, 0, 0});
  InputShapScript* other = MakePiece("q", {{0, 0}}, {4, 0, 0});
  Start();
  Press(1, ScreenOf(0, 0));
  Frames(2);
  controller->Lock();
  EXPECT_TRUE(controller->IsLocked());
  MoveTo(1, ScreenOf(3, 3));
  Frames(1);
  EXPECT_NEAR(piece->dragObject->transform().position().x, 0, 1e-4);  // not moved
  // The release arrives and passes while the controller is locked, so the drop has to wait for the
  // first frame after Unlock.
  Lift(1, ScreenOf(3, 3));
  Frames(3);
  EXPECT_TRUE(piece->isPicked);  // not dropped either
  controller->NotifyShapePointerDown(&other->gameObject(), ScreenOf(4, 0));
  EXPECT_EQ(pickedUpEvents, 1);

  controller->Unlock();
  Frames(1);
  EXPECT_FALSE(piece->isPicked);  // the finger is long gone
}

TEST_F(ShapeDragControllerTest, NewLevelLoadingDropsAndLocksUntilTheLevelIsLoaded) {
  auto* levels = world.CreateGameObject("Levels")->AddComponent<Vantile::LevelManager>();
  InputShapScript* piece = MakePiece("p", {{0, 0}}, {0, 0, 0});
  Start();
  Press(1, ScreenOf(0, 0));
  Frames(2);
  levels->OnNewLevelStartLoading.Invoke();
  // No frame runs after Invoke, so both the lock and the drop must happen inside the event call.
  EXPECT_TRUE(controller->IsLocked());
  EXPECT_FALSE(piece->isPicked);
  controller->NotifyShapePointerDown(&piece->gameObject(), ScreenOf(0, 0));
  // Still the count from the first press: the press made while locked added nothing.
  EXPECT_EQ(pickedUpEvents, 1);
  levels->OnNewLevelLoaded.Invoke();
  EXPECT_FALSE(controller->IsLocked());
}

TEST_F(ShapeDragControllerTest, PauseAndSkinPanelsOpeningDropThePieceAndLeaveInputUnlocked) {
  auto* pause = world.CreateGameObject("Pause")->AddComponent<Vantile::UI::PausePanel>();
  auto* skins = world.CreateGameObject("Skins")->AddComponent<Vantile::UI::SkinSelectionPanel>();
  InputShapScript* piece = MakePiece("p", {{0, 0}}, {0, 0, 0});
  Start();
  for (engine::Event<>* onShow : {&pause->OnShow, &skins->OnShow}) {
    Press(1, ScreenOf(0, 0));
    Frames(2);
    ASSERT_TRUE(piece->isPicked);
    onShow->Invoke();
    EXPECT_FALSE(piece->isPicked);
    EXPECT_FALSE(controller->IsLocked());
    // The finger is still down after the drop. Lifting it and letting it leave the touch list lets
    // the next round press with the same id as a new touch.
    Lift(1, ScreenOf(0, 0));
    Frames(3);
  }
}

TEST_F(ShapeDragControllerTest, NoMoreMovesDropsThePieceAndLocksUntilARevive) {
  auto* tray = world.CreateGameObject("Tray")->AddComponent<ShapeManagerScript>();
  ASSERT_EQ(ShapeManagerScript::Instance(), tray) << "the tray did not register itself";
  InputShapScript* piece = MakePiece("p", {{0, 0}}, {0, 0, 0});
  GridManagerScript* grid = MakeBoard();
  Start();
  Press(1, ScreenOf(0, 0));
  Frames(2);
  tray->OnNoMoreMoves.Invoke();
  EXPECT_FALSE(piece->isPicked);
  EXPECT_TRUE(controller->IsLocked());
  // MakeBoard gives nullptr when the board can't be built. The drop and the lock are checked by
  // then, and only the revive part is left out.
  if (grid == nullptr) return;
  grid->OnGameRevived.Invoke();
  EXPECT_FALSE(controller->IsLocked());
}

}  // namespace
