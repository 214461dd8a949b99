#include "game/pieces/ShapeManagerScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/board/GridManagerScript.h"
#include "game/board/SceneManagerScript.h"
#include "game/board/ShapeScript.h"
#include "game/input/HexaInputShapeScript.h"
#include "game/input/InputShapScript.h"
#include "game/input/PieceInputBase.h"
#include "platform/headless/HeadlessLoop.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Receives the slot a piece is told about, as the piece components do.
class SlotRecorder : public engine::Component {
 public:
  // The whole history in order, so a test can see a piece move from one slot to the next.
  std::vector<std::string> indexes;

 protected:
  // The slot number arrives as text. Other messages are reported as not handled.
  bool OnMessage(std::string_view message, const engine::MessageArg& arg) override {
    if (message != "SetPositionIndex") return false;
    if (const auto* text = std::get_if<std::string>(&arg)) indexes.push_back(*text);
    return true;
  }
};

constexpr float SlotX[3] = {-2, 0, 2};
constexpr float SlotY = -5;

// A tray with slot markers, rotate buttons, a toggle and a piece source that makes simple pieces
// (a root with the piece component of the board kind and one block cell).
class TrayFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* root = world.CreateGameObject("Tray");
    world.BeginBatch();
    tray = root->AddComponent<ShapeManagerScript>();
    tray->grabZone = world.CreateGameObject("GrabZone", &root->transform())->ref();
    for (int i = 0; i < 3; ++i) {
      GameObject* marker = world.CreateGameObject("Slot" + std::to_string(i), &root->transform());
      marker->transform().SetPosition({SlotX[i], SlotY, 0});
      tray->shapePositions[i] = marker->ref();
      GameObject* button = world.CreateGameObject("Rotate" + std::to_string(i), &root->transform());
      tray->rotationIconCanvases[i] = button->ref();
    }
    GameObject* spawn = world.CreateGameObject("Spawn", &root->transform());
    spawn->transform().SetPosition({8, SlotY, 0});
    tray->instantiatePosition = spawn->ref();
    GameObject* toggleObject = world.CreateGameObject("RotationToggle", &root->transform());
    toggle = toggleObject->AddComponent<engine::Toggle>();
    tray->rotationToggle = toggle;
    tray->rotationToggleCanvas = toggleObject->ref();
    tray->rotationToggleLabel = world.CreateGameObject("Label", &toggleObject->transform())->AddComponent<engine::Text>();
    tray->rotationHighlight = world.CreateGameObject("Highlight", &root->transform())->ref();
    tray->rotationClickAnimation = world.CreateGameObject("ClickAnimation", &root->transform())->ref();
    world.EndBatch();

    // Single pieces are named alike and cannot turn; the others are numbered in the order they are
    // dealt and can.
    tray->collaborators.drawPiece = [this](bool single, bool) {
      return MakePiece(single ? "single" : "piece" + std::to_string(++dealt), !single);
    };
    tray->collaborators.startMoveCheck = [this] { ++moveChecks; };
    // Calls onEnd at once, so a turn takes no frames and a row of turns is complete in `log` as
    // soon as the tray has asked for it.
    tray->collaborators.turnPiece = [this](GameObject& piece, std::function<void()> onEnd) {
      log.push_back("turn " + piece.name());
      onEnd();
    };
    // A refresh of one slot is logged with its number, while a refresh of all slots is just
    // counted, so the two cannot be confused in a test.
    tray->collaborators.refreshFit = [this](int slot) { log.push_back("fit " + std::to_string(slot)); };
    tray->collaborators.refreshAllFits = [this] { ++arrivals; };
  }

  // Uses the piece component that fits the current board kind, so a test that wants hex pieces has
  // to call SetIsHexGrid first.
  GameObject* MakePiece(const std::string& name, bool rotatable) {
    GameObject* piece = world.CreateGameObject(name);
    if (GridManagerScript::IsHexGrid())
      piece->AddComponent<HexaInputShapeScript>()->isRotatable = rotatable;
    else
      piece->AddComponent<InputShapScript>()->isRotatable = rotatable;
    piece->AddComponent<SlotRecorder>();
    GameObject* cell = world.CreateGameObject("cell", &piece->transform());
    cell->AddComponent<engine::SpriteRenderer>();
    cell->AddComponent<Vantile::ShapeScript>();
    piece->SetActive(false);  // pool pieces wait inactive
    return piece;
  }
  // An empty slot reads as "-", which keeps the list at three entries with each name at its slot's
  // place.
  std::vector<std::string> TrayNames() const {
    std::vector<std::string> names;
    for (const auto& slot : tray->currentShapes) names.push_back(slot ? slot->name() : "-");
    return names;
  }
  static std::vector<std::string> Indexes(const engine::Ref<GameObject>& piece) {
    return piece->GetComponent<SlotRecorder>()->indexes;
  }
  bool ButtonActive(int i) const { return tray->rotationIconCanvases[i]->activeSelf(); }
  // Rounds up at 60 frames a second, so at least the time asked for passes: 0.75 s is 45 frames.
  void RunSeconds(double seconds) { loop.RunFrames(static_cast<int>(std::ceil(seconds * 60))); }

  engine::World world;
  // Declared after `world`, which it is built from, and so also destroyed before it.
  platform::HeadlessLoop loop{world};
  ShapeManagerScript* tray = nullptr;
  engine::Toggle* toggle = nullptr;
  int dealt = 0;
  int moveChecks = 0;
  int arrivals = 0;  // fit refreshes started by pieces reaching their slots
  std::vector<std::string> log;
};

TEST_F(TrayFixture, DealIntoEmptyTrayFillsSlotsLeftToRightAndStartsOneMoveCheck) {
  // No frame has run when the checks below start: slots, scale and slot messages are set by the
  // call itself, and just the movement is left for later.
  tray->GetNewShape(true, false);

  EXPECT_EQ(TrayNames(), (std::vector<std::string>{"piece1", "piece2", "piece3"}));
  EXPECT_EQ(moveChecks, 1);
  EXPECT_EQ(tray->GetFreeShapeLength(), 0);
  EXPECT_TRUE(tray->MovingPieceIn());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Indexes(tray->currentShapes[i]), std::vector<std::string>{std::to_string(i)});
    EXPECT_FLOAT_EQ(tray->currentShapes[i]->transform().localScale.x, 0.43f);
    EXPECT_TRUE(tray->currentShapes[i]->activeSelf());
  }

  RunSeconds(0.75);  // 0.5 s out and 0.5/3 s back
  EXPECT_FALSE(tray->MovingPieceIn());
  // One refresh for each piece that reaches its slot, not one for the whole deal.
  EXPECT_EQ(arrivals, 3);
  for (int i = 0; i < 3; ++i) {
    Vec3 p = tray->currentShapes[i]->transform().position();
    EXPECT_NEAR(p.x, SlotX[i], 1e-4);
    EXPECT_NEAR(p.y, SlotY, 1e-4);
  }
}

struct SlideCase {
  const char* name;
  // Pieces are named P, Q, R in the order of this list, whatever the slot, so {2} puts P into slot
  // 2.
  std::vector<int> filled;  // slots holding a piece before the deal
  std::vector<std::string> expected;
};

class TraySlides : public TrayFixture, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(TraySlides, PiecesCloseUpLeftAndNewPiecesEnterOnTheRight) {
  GridManagerScript::SetIsHexGrid(true);
  const char* names[3] = {"P", "Q", "R"};
  int next = 0;
  for (int slot : GetParam().filled) tray->SetCurShape(MakePiece(names[next++], true), slot);

  tray->GetNewShape(true, false);
  EXPECT_EQ(TrayNames(), GetParam().expected);
  EXPECT_EQ(tray->GetFreeShapeLength(), 0);

  RunSeconds(1.0);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(tray->currentShapes[i]);
    EXPECT_NEAR(tray->currentShapes[i]->transform().position().x, SlotX[i], 1e-4) << "slot " << i;
    // A piece that moved was told more than one slot, and the last one told has to be where it
    // lies.
    EXPECT_EQ(Indexes(tray->currentShapes[i]).back(), std::to_string(i));
  }
}

INSTANTIATE_TEST_SUITE_P(
    States, TraySlides,
    ::testing::Values(SlideCase{"FreePQ", {1, 2}, {"P", "Q", "piece1"}},
                      SlideCase{"PFreeQ", {0, 2}, {"P", "Q", "piece1"}},
                      SlideCase{"FreePFree", {1}, {"P", "piece1", "piece2"}},
                      // Two placements before a refill: the last piece closes up to slot 0.
                      SlideCase{"FreeFreeP", {2}, {"P", "piece1", "piece2"}}),
    [](const ::testing::TestParamInfo<SlideCase>& param) { return std::string(param.param.name); });

TEST_F(TrayFixture, HexPlacementFromFullTraySlidesInThreeTenthsWithOvershoot) {
  GridManagerScript::SetIsHexGrid(true);
  tray->SetCurShape(MakePiece("O", true), 0);
  tray->SetCurShape(MakePiece("P", true), 1);
  tray->SetCurShape(MakePiece("Q", true), 2);
  // Held by reference to the piece, since the deal below changes which slot each one is in.
  engine::Ref<GameObject> p = tray->currentShapes[1];
  engine::Ref<GameObject> q = tray->currentShapes[2];

  // Just marks slot 0 as free. The closing up happens in the deal that follows.
  tray->SetShapeFreePosition(0);  // O was placed on the board
  tray->GetNewShape(true, false);
  EXPECT_EQ(TrayNames(), (std::vector<std::string>{"P", "Q", "piece1"}));
  // Told 1 when it was set into the tray and 0 when it closed up to the left.
  EXPECT_EQ(Indexes(p), (std::vector<std::string>{"1", "0"}));
  EXPECT_EQ(Indexes(q), (std::vector<std::string>{"2", "1"}));

  // Out to 0.3 left of the slot in 0.3 s, back in a third of that.
  float leftmost = 100;
  int arrivedFrame = -1;
  for (int frame = 1; frame <= 40 && arrivedFrame < 0; ++frame) {
    loop.RunFrames(1);
    const float x = p->transform().position().x;
    // The overshoot is over by the time the piece rests, so the furthest point has to be caught
    // frame by frame.
    leftmost = std::min(leftmost, x);
    if (std::abs(x - SlotX[0]) < 1e-5f) arrivedFrame = frame;
  }
  // P goes from 0 out to -2.3 in 0.3 s and back to -2 in 0.1 s, together 0.4 s or 24 frames.
  EXPECT_NEAR(leftmost, SlotX[0] - 0.3f, 1e-4);
  EXPECT_GE(arrivedFrame, 23);  // 0.4 s at 60 frames a second, give or take a frame of rounding
  EXPECT_LE(arrivedFrame, 26);
  EXPECT_NEAR(q->transform().position().x, SlotX[1], 1e-4);
}

TEST_F(TrayFixture, DealtPiecesTakeColoursOneToFiveInTurn) {
  auto scene = world.CreateGameObject("Scene")->AddComponent<SceneManagerScript>();
  Theme theme;
  // Seven colours are offered, 0 to 6, so the test can show that neither 0 nor 6 is ever dealt.
  for (int i = 0; i < 7; ++i) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "colour" + std::to_string(i);
    theme.themeSprites.push_back(sprite);
  }
  scene->squareThemes = {theme};

  std::vector<int> indexes;
  std::vector<std::string> sprites;
  for (int round = 0; round < 2; ++round) {
    tray->GetNewShape(true, false);
    for (int i = 0; i < 3; ++i) {
      GameObject* piece = tray->currentShapes[i].Get();
      indexes.push_back(piece->GetComponentInChildren<Vantile::ShapeScript>(true)->spriteIndex);
      sprites.push_back(piece->GetComponentInChildren<engine::SpriteRenderer>(true)->sprite->name);
    }
    // Frees the slots so that the second deal fills all three again. Its third piece is the sixth
    // in all and starts again at colour 1.
    for (int i = 0; i < 3; ++i) tray->SetShapeFreePosition(i);
  }
  EXPECT_EQ(indexes, (std::vector<int>{1, 2, 3, 4, 5, 1}));
  EXPECT_EQ(sprites, (std::vector<std::string>{"colour1", "colour2", "colour3", "colour4", "colour5", "colour1"}));
}

TEST_F(TrayFixture, ReAnimateWithSingleShapeDealsThreeSinglePiecesWithoutMoveCheck) {
  tray->GetNewShape(true, false);
  RunSeconds(1.0);
  // Copies of the references, because the tray's own are overwritten. They turn false once their
  // pieces are destroyed, which is checked after a frame has run.
  std::vector<engine::Ref<GameObject>> old(tray->currentShapes.begin(), tray->currentShapes.end());
  ASSERT_EQ(moveChecks, 1);

  tray->ReAnimateShapes(true);
  EXPECT_EQ(TrayNames(), (std::vector<std::string>{"single", "single", "single"}));
  // Still the one check of the first deal.
  EXPECT_EQ(moveChecks, 1);
  EXPECT_FALSE(tray->isResetShape);
  loop.RunFrames(1);
  for (const auto& piece : old) EXPECT_FALSE(piece) << "old tray pieces are destroyed";
}

TEST_F(TrayFixture, RotateButtonWhileAPieceSlidesInDoesNothing) {
  tray->OnRotationToggleValueChange(true);
  tray->GetNewShape(true, false);
  // The rotation mode is on and the slot is filled, so the slide is what stops this click: the
  // same click works once it is over.
  tray->OnRotationButtonClick(0);
  EXPECT_TRUE(log.empty());

  RunSeconds(1.0);
  tray->OnRotationButtonClick(0);
  EXPECT_EQ(log, (std::vector<std::string>{"turn piece1", "fit 0"}));
}

TEST_F(TrayFixture, RotationModeOnShowsButtonsOnlyForRotatablePieces) {
  tray->EnableRotationUI(true);
  // Set to off explicitly, so that switching on below is a real change and raises the event the
  // tray listens to.
  toggle->SetIsOn(false);
  tray->SetCurShape(MakePiece("turns", true), 0);
  tray->SetCurShape(MakePiece("fixed", false), 1);
  tray->SetCurShape(MakePiece("turns too", true), 2);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(ButtonActive(i));
  EXPECT_EQ(tray->rotationToggleLabel->text, ShapeManagerScript::rotationToggleOffText());

  toggle->SetIsOn(true);  // through the toggle's change event
  EXPECT_TRUE(ButtonActive(0));
  EXPECT_FALSE(ButtonActive(1));
  EXPECT_TRUE(ButtonActive(2));
  EXPECT_EQ(tray->rotationToggleLabel->text, ShapeManagerScript::rotationToggleOnText());
  EXPECT_TRUE(tray->GetRotationStatus());

  toggle->SetIsOn(false);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(ButtonActive(i));
}

// The tray asks for the next turn when the one before reports its end, and the fit is worked out
// after the last one alone, not for the positions in between.
TEST_F(TrayFixture, RotateThreeTimesTurnsOneAfterAnotherAndRefreshesFitOnceAtTheEnd) {
  tray->OnRotationToggleValueChange(true);
  tray->SetCurShape(MakePiece("L", true), 2);
  tray->RotateShapeClockwise(tray->currentShapes[2], 3);
  EXPECT_EQ(log, (std::vector<std::string>{"turn L", "turn L", "turn L", "fit 2"}));
}

TEST_F(TrayFixture, RotationIsRefusedForFixedPiecesEmptySlotsAndWithModeOff) {
  tray->SetCurShape(MakePiece("fixed", false), 0);
  tray->SetCurShape(MakePiece("turns", true), 1);
  tray->OnRotationToggleValueChange(false);
  // Each click meets one reason to refuse: here the mode is off, then slot 0 has a fixed piece,
  // then slot 2 is empty.
  tray->OnRotationButtonClick(1);
  tray->OnRotationToggleValueChange(true);
  tray->OnRotationButtonClick(0);
  tray->OnRotationButtonClick(2);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(tray->CantRotate(2));
  // Slot 1 has a piece that can turn and the mode is on, so the fading piece alone is what forbids
  // it.
  tray->SetFadingOutPiece(true);
  EXPECT_TRUE(tray->CantRotate(1));
}

TEST_F(TrayFixture, AutoRotateWaitsForTheSlideThenSwitchesRotationModeOn) {
  tray->EnableRotationUI(true);
  toggle->SetIsOn(false);
  tray->GetNewShape(true, false);
  // Started while the pieces still slide in. The routine has to hold back both the turns and the
  // switch of the mode until they have arrived.
  tray->StartRoutine(tray->AutoRotateShapeClockwise(tray->currentShapes[1], 2));
  EXPECT_TRUE(log.empty());

  RunSeconds(1.0);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(log, (std::vector<std::string>{"turn piece2", "turn piece2", "fit 1"}));
}

TEST_F(TrayFixture, TakenEmptySlotIsNotFilledByALaterDeal) {
  // Setting a slot, even to nothing, marks it as taken. Whether a slot gets a piece is decided by
  // isFreePosition and not by its being empty, so the second piece goes to slot 2.
  tray->SetCurShape(nullptr, 1);
  EXPECT_FALSE(tray->isFreePosition[1]);
  tray->GetNewShape(true, false);
  EXPECT_EQ(TrayNames(), (std::vector<std::string>{"piece1", "-", "piece2"}));
}

TEST_F(TrayFixture, HighlightRotationOnlyWhileRotationModeIsOff) {
  tray->OnRotationToggleValueChange(true);
  // The event belongs to the class and not to a piece, and the tray answers to that of either
  // piece class, whatever the board kind.
  InputShapScript::HighlightRotation.Invoke();
  EXPECT_FALSE(tray->rotationHighlight->activeSelf());
  tray->OnRotationToggleValueChange(false);
  HexaInputShapeScript::HighlightRotation.Invoke();
  EXPECT_TRUE(tray->rotationHighlight->activeSelf());
  EXPECT_TRUE(tray->rotationClickAnimation->activeSelf());
}

TEST_F(TrayFixture, NoMoreMovesRaisesTheEventAndHidesRotateButtons) {
  tray->OnRotationToggleValueChange(true);
  tray->SetCurShape(MakePiece("turns", true), 0);
  // Without a visible button first, finding it hidden at the end would prove nothing.
  ASSERT_TRUE(ButtonActive(0));
  int raised = 0;
  tray->OnNoMoreMoves.Add([&raised] { ++raised; });
  tray->HandleNoMoreMoves(Vantile::GameEvents::no_more_moves_block);
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(ButtonActive(0));
}

TEST_F(TrayFixture, SlotLayoutCentresUnderTheBoardAndKeepsTheSpawnOffset) {
  tray->BottomShapesOffset = 3;
  // Slots go to 10 - 3, 10 and 10 + 3. The height of the point given is ignored and the slots stay
  // at SlotY. The spawn point lay 8 to the right of the middle slot and keeps that distance: 10 +
  // 8 = 18.
  tray->CenterBottomShapesPositionsAround({10, 4, 0});
  EXPECT_NEAR(tray->ShapePosition(0).x, 7, 1e-5);
  EXPECT_NEAR(tray->ShapePosition(1).x, 10, 1e-5);
  EXPECT_NEAR(tray->ShapePosition(2).x, 13, 1e-5);
  EXPECT_NEAR(tray->ShapePosition(1).y, SlotY, 1e-5);
  EXPECT_NEAR(tray->instantiatePosition->transform().position().x, 18, 1e-5);
}

// What the tray says of itself: moving while a piece slides in, a turn or a fit refresh runs, or a
// piece of it plays a tween; at rest once they end.
struct TrayBusyCase {
  const char* name;
  // Sets one kind of movement going on a tray at rest. It must count as moving right away, before
  // a frame runs.
  std::function<void(ShapeManagerScript& tray)> start;
};
// GoogleTest finds this by its name and prints the case's name in messages, instead of the raw
// bytes of the struct.
void PrintTo(const TrayBusyCase& c, std::ostream* os) { *os << c.name; }

// A routine that does nothing but wait. The call has to be qualified with engine::, since the
// plain name would mean this function itself.
engine::Routine WaitSeconds(float seconds) { co_await engine::WaitSeconds(seconds); }

class TrayBusy : public TrayFixture, public ::testing::WithParamInterface<TrayBusyCase> {};

TEST_P(TrayBusy, SaysItMovesUntilItEndsThenRests) {
  tray->GetNewShape(true, false);
  // Lets the deal finish, so that the movement seen afterwards comes from the case and not from
  // the deal.
  RunSeconds(1.0);
  ASSERT_EQ(tray->BusyNow(), Vantile::Busy::Resting) << "a dealt tray at rest";
  GetParam().start(*tray);
  EXPECT_EQ(tray->BusyNow(), Vantile::Busy::Moving);
  // At most 240 frames, 4 s at 60 a second, so a tray that never comes to rest fails the check
  // below instead of looping for ever.
  for (int i = 0; i < 240 && tray->BusyNow() != Vantile::Busy::Resting; ++i) loop.RunFrames(1);
  EXPECT_EQ(tray->BusyNow(), Vantile::Busy::Resting) << "it ends by itself";
}

INSTANTIATE_TEST_SUITE_P(
    Tray, TrayBusy,
    ::testing::Values(
        TrayBusyCase{"deal",
                     [](ShapeManagerScript& dealt) {
                       dealt.SetCurShape(nullptr, 1);
                       // Setting the slot to nothing marked it as taken, so it is freed by hand.
                       // Without this the deal would find no free slot.
                       dealt.isFreePosition[1] = true;
                       dealt.GetNewShape(true, false);
                     }},
        TrayBusyCase{"own_routine", [](ShapeManagerScript& dealt) { dealt.StartRoutine(WaitSeconds(0.5f)); }},
        TrayBusyCase{"piece_routine",
                     [](ShapeManagerScript& dealt) {
                       // The routine runs on the piece's component and not on the tray, which has
                       // to look at its pieces to know of it.
                       dealt.currentShapes[2]->GetComponent<PieceInputBase>()->StartRoutine(WaitSeconds(0.5f));
                     }},
        TrayBusyCase{"piece_tween",
                     [](ShapeManagerScript& dealt) {
                       engine::Tweens::DOScale(dealt.currentShapes[0]->transform(), 0.5f, 0.3f);
                     }},
        TrayBusyCase{"piece_cell_tween",
                     [](ShapeManagerScript& dealt) {
                       engine::Transform* cell = dealt.currentShapes[1]->transform().GetChild(0);
                       // The tween works on a renderer one level below the piece, so looking at
                       // the pieces' own transforms is not enough to notice it.
                       engine::Tweens::DOFade(cell->gameObject().GetComponent<engine::SpriteRenderer>(), 0.0f, 0.3f);
                     }}),
    [](const ::testing::TestParamInfo<TrayBusyCase>& c) { return std::string(c.param.name); });

// Here the flags are set by hand with no tween or routine behind them, so either flag alone must
// be enough to count as moving.
TEST_F(TrayFixture, APieceSlidingInOrFadingOutKeepsTheTrayMoving) {
  ASSERT_EQ(tray->BusyNow(), Vantile::Busy::Resting);
  tray->SetMovingPieceIn(true);
  EXPECT_EQ(tray->BusyNow(), Vantile::Busy::Moving);
  tray->SetMovingPieceIn(false);
  tray->SetFadingOutPiece(true);
  EXPECT_EQ(tray->BusyNow(), Vantile::Busy::Moving);
  tray->SetFadingOutPiece(false);
  EXPECT_EQ(tray->BusyNow(), Vantile::Busy::Resting);
}

// The object is no child of the tray and in none of its slots, so its tween must not keep the tray
// busy.
TEST_F(TrayFixture, ATweenOutsideTheTrayIsNotTheTrays) {
  GameObject* elsewhere = world.CreateGameObject("Elsewhere");
  engine::Tweens::DOScale(elsewhere->transform(), 2.0f, 0.3f);
  EXPECT_EQ(tray->BusyNow(), Vantile::Busy::Resting);
}

}  // namespace
