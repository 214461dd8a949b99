// The tutorial in the real scene, from a fresh install: the hand and its copy, the target-only fit,
// the line clear that ends an entry, the end of the script, and the hand's colour.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "game/base/GameData.h"
#include "game/board/CellScript.h"
#include "game/board/GridManagerScript.h"
#include "game/input/Tutorial.h"
#include "game/input/TutorialHand.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/scene/SceneSetup.h"
#include "game/ui/GamePlayPanelScript.h"

namespace {

using Vantile::Tutorial;
using Vantile::TutorialEntry;
using Vantile::TutorialShapeEntry;

// Fresh-install games are played with scripted drags and raw touches, and the tutorial's position,
// its hand and the board are read between steps. The tutorial moves by entry and, within an entry,
// by step: a placed piece advances the step, and a line clear ends the entry. The hand shows a
// ghost copy of the piece to move and hides while the player holds one. Tests that need another
// script replace it after the launch and before the mode is tapped, since that tap starts the
// tutorial.
class TutorialScene : public testutil::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // This comes after the base SetUp and before a test's first Run, so the game launches with its
    // tutorials unplayed.
    playedTutorials_ = false;
  }
  nlohmann::ordered_json State() { return runner_->state().Build(); }
  static Tutorial& Script() { return *Tutorial::Instance(); }
  static Vantile::TutorialHand& Hand() { return *Tutorial::Instance()->Hand(); }
  // The drag a finger makes, in the driver's words.
  int Drag(int slot, int x, int y) {
    return Run("drag " + std::to_string(slot) + " " + std::to_string(x) + " " + std::to_string(y) + "\n");
  }
  // A place without a cell counts as not hinted.
  static bool Hinted(int x, int y) {
    const CellScript* cell = GridManagerScript::Instance()->GetCellGridValue({x, y});
    return cell != nullptr && cell->isHint;
  }
  // A touch on the tray piece of `slot`; a release is handled in the frame after it.
  void Press(int slot, engine::TouchPhase phase) {
    // The point is looked up anew for each touch and lies on the tray slot. A press and a release
    // made this way therefore end over the tray, which is a missed drop.
    const auto at = State()["points"]["tray"][slot];
    engine::InputEvent e;
    e.kind = engine::InputEvent::Kind::Touch;
    e.phase = phase;
    e.position = {at[0].get<float>(), at[1].get<float>()};
    runner_->SendInput(e);
    runner_->RunFrames(phase == engine::TouchPhase::Ended ? 2 : 1);
  }
  // The loop runs at 60 frames a second, so 2.5 seconds are 150 frames and 0.6 seconds are 36.
  void RunSeconds(double seconds) { runner_->RunFrames(static_cast<int>(std::lround(seconds * 60))); }
};

TEST_F(TutorialScene, APickUpHidesTheHandAndMarksTheCellsAMissedDropBringsItBackAfterThreeSeconds) {
  ASSERT_EQ(Run("launch\nsettle\ntap blocks\nsettle\n"), 0) << err_.str();
  ASSERT_TRUE(Script().PlayingTutorial());
  EXPECT_TRUE(Hand().Showing());
  EXPECT_EQ(Hand().RunningLoops(), 2);

  Press(1, engine::TouchPhase::Began);
  runner_->RunFrames(2);
  EXPECT_FALSE(Hand().Showing());
  // Slot 1 holds a piece of two cells, so exactly its two targets are marked and the neighbour at
  // (3, 4) is not.
  EXPECT_TRUE(Hinted(4, 4));
  EXPECT_TRUE(Hinted(5, 4));
  EXPECT_FALSE(Hinted(3, 4));
  Press(1, engine::TouchPhase::Ended);  // still over the tray: back to its slot
  ASSERT_FALSE(State()["tray"][1].is_null());
  EXPECT_FALSE(Hinted(4, 4)) << "a drop clears the hints";
  EXPECT_TRUE(Script().Waiting());

  // Picked up again a second later: the pending resume is dropped, and the next miss waits anew.
  RunSeconds(1);
  Press(1, engine::TouchPhase::Began);
  EXPECT_FALSE(Script().Waiting());
  Press(1, engine::TouchPhase::Ended);
  // Had the first miss kept its timer, the hand would be back by now. Only the wait begun by the
  // second miss may count.
  RunSeconds(2.5);
  EXPECT_FALSE(Hand().Showing()) << "3.5 s after the first miss, 2.5 s after the second";
  // That makes 3.1 seconds since the second miss, just past the three-second wait.
  RunSeconds(0.6);
  EXPECT_TRUE(Hand().Showing());
  EXPECT_EQ(Hand().RunningLoops(), 2);
}

TEST_F(TutorialScene, TheCopyHasNoCollidersIsHalfSeenAndReachesTheMiddleOfTheTargetCells) {
  ASSERT_EQ(Run("launch\nsettle\ntap blocks\nsettle\n"), 0) << err_.str();
  engine::GameObject* ghost = Hand().Ghost();
  ASSERT_NE(ghost, nullptr);
  for (auto* collider : ghost->GetComponentsInChildren<engine::BoxCollider2D>(true)) EXPECT_FALSE(collider->enabled());
  const GridManagerScript* board = GridManagerScript::Instance();
  const engine::Vec3 a = board->GetCellGridValue({4, 4})->transform().position();
  const engine::Vec3 b = board->GetCellGridValue({5, 4})->transform().position();
  // The piece covers two cells, so its centre belongs halfway between them and not on either one.
  const engine::Vec2 middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
  float nearest = 1e9f, highestAlpha = 0;
  for (int f = 0; f < 4 * 60; ++f) {  // a little over one loop of 3.8 s
    runner_->RunFrames(1);
    // The assertion comes before `ghost` is used again, so a replaced copy ends the test instead
    // of being read through an old pointer.
    ASSERT_EQ(Hand().Ghost(), ghost) << "the copy lives for the whole step";
    nearest = std::min(nearest, (ghost->transform().position().xy() - middle).Length());
    // The largest alpha over the whole loop is kept. The final comparison with 0.5 thus shows both
    // that the copy gets that visible and that it goes no further.
    for (auto* r : ghost->GetComponentsInChildren<engine::SpriteRenderer>()) highestAlpha = std::max(highestAlpha, r->color.a);
  }
  EXPECT_LT(nearest, 0.01f);
  EXPECT_FLOAT_EQ(highestAlpha, 0.5f);
}

TEST_F(TutorialScene, ALineClearedByAnEarlierPieceEndsTheEntryAndALastPieceWithoutOneLeavesItWaiting) {
  ASSERT_EQ(Run("launch\nsettle\n"), 0) << err_.str();
  // Entry 0: row 0 lacks its first cell, which the first of two pieces fills. Entry 1: one piece
  // that completes nothing.
  std::string row;
  // This builds "0_1_2_0,0_2_2_0" and so on up to "0_9_2_0": nine filled cells, with column 0 left
  // open.
  for (int x = 1; x < 10; ++x) row += (x > 1 ? "," : "") + std::string("0_") + std::to_string(x) + "_2_0";
  const std::string first = R"({"currentShapes":["Single","Single",""],"fittingGridPos":")" + row + R"("})";
  const std::string second = R"({"currentShapes":["","","Single"],"fittingGridPos":""})";
  // Entry 0 also lists a piece for slot 1 at (5, 5). It is not placed in this test, because the
  // clear made by the first piece must skip it.
  Script()._blocksTutorials = {
      TutorialEntry{first, {TutorialShapeEntry{0, {0, 0}, {{0, 0}}, {}}, TutorialShapeEntry{1, {5, 5}, {{5, 5}}, {}}}},
      TutorialEntry{second, {TutorialShapeEntry{2, {9, 9}, {{9, 9}}, {}}}},
  };
  ASSERT_EQ(Run("tap blocks\nsettle\n"), 0) << err_.str();
  ASSERT_EQ(Drag(0, 0, 0), 0);
  ASSERT_EQ(Run("settle\nexpect tutorial == {\"playing\": true, \"entry\": 1, \"step\": 0}\n"), 0) << err_.str();
  ASSERT_EQ(Drag(2, 9, 9), 0);
  // The five extra seconds give a wrong advance time to show itself.
  ASSERT_EQ(Run("settle\nwait 5\n"), 0) << err_.str();
  const auto state = State();
  // Step 1 lies past the entry's single piece at index 0, yet the entry is not over, because no
  // line was cleared.
  EXPECT_EQ(state["tutorial"], (nlohmann::ordered_json{{"playing", true}, {"entry", 1}, {"step", 1}}));
  // Cell (9, 9) is found at index 9 * 10 + 9.
  EXPECT_EQ(state["board"]["cells"][99], (nlohmann::ordered_json{9, 9, 1, 1, 0})) << "placed, and it stays";
  EXPECT_FALSE(Vantile::GameData::PlayedBlocksTutorial());
}

TEST_F(TutorialScene, TheLastLineClearMarksOnlyThatModePlayedAndStartsLevelOneWithThreePieces) {
  ASSERT_EQ(Run("launch\nsettle\ntap blocks\nsettle\n"), 0) << err_.str();
  Vantile::GamePlayPanelScript* hud = Vantile::GamePlayPanelScript::Instance();
  ShapeManagerScript* tray = ShapeManagerScript::Instance();
  EXPECT_FALSE(hud->_currentLevel->gameObject().activeSelf()) << "no level during the tutorial";
  EXPECT_FALSE(tray->rotationToggleCanvas->activeSelf());
  const GridManagerScript* board = GridManagerScript::Instance();
  // The first three drags finish entry 0 in the order slot 1, 0, 2, and the fourth finishes the
  // last entry. The order matters, as each step accepts its own piece on its own target cells.
  for (const char* move : {"drag 1 4 4", "drag 0 0 2", "drag 2 7 2", "drag 1 4 7"}) {
    ASSERT_EQ(Run(std::string(move) + "\nsettle\nexpect score == 0\nexpect popups == []\n"), 0) << move << err_.str();
    EXPECT_EQ(board->LastClearPoints(), 0) << move;
    EXPECT_EQ(board->NewShapeRequests(), 0) << "a tutorial clear deals nothing";
  }
  EXPECT_FALSE(Script().PlayingTutorial());
  EXPECT_TRUE(Vantile::GameData::PlayedBlocksTutorial());
  EXPECT_FALSE(Vantile::GameData::PlayedHexTutorial());
  EXPECT_TRUE(Vantile::GameData::PlayingGame());
  EXPECT_TRUE(hud->_currentLevel->gameObject().activeSelf());
  EXPECT_TRUE(tray->rotationToggleCanvas->activeSelf());
  EXPECT_FALSE(Hand().Showing());
  EXPECT_EQ(Hand().Ghost(), nullptr);
  const auto state = State();
  EXPECT_EQ(state["level"], 1);
  EXPECT_EQ(state["highScore"], 0);
  // No clear asked for new shapes, so these three pieces come from the normal game that starts
  // when the script ends.
  for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(state["tray"][slot]["visible"].get<bool>()) << slot;
}

TEST_F(TutorialScene, ARestartDuringTheLastPiecesLineClearStartsTheFirstEntryOnAnEmptiedBoard) {
  ASSERT_EQ(Run("launch\nsettle\ntap blocks\nsettle\ndrag 1 4 4\nsettle\ndrag 0 0 2\nsettle\n"), 0) << err_.str();
  // The row's clear is running when the player restarts: its end must not move the script on.
  ASSERT_EQ(Drag(2, 7, 2), 0);
  // Frames run one at a time until the clear begins, ten at the most, so that the restart falls
  // into the middle of it. The assertion after the loop stops the test if no clear started.
  for (int f = 0; f < 10 && GridManagerScript::Instance()->RunningClearBatches() == 0; ++f) runner_->RunFrames(1);
  ASSERT_GT(GridManagerScript::Instance()->RunningClearBatches(), 0);
  Script().RestartTutorial();
  // Settling lets anything left of the old clear finish. If its end still counted, the script
  // would stand at entry 1.
  ASSERT_EQ(Run("settle\nexpect tutorial == {\"playing\": true, \"entry\": 0, \"step\": 0}\n"), 0) << err_.str();
  const auto state = State();
  int filled = 0;
  // Field 2 is 1 for a filled cell and 0 for an empty one, so the sum is the number of filled
  // cells.
  for (const auto& cell : state["board"]["cells"]) filled += cell[2].get<int>();
  EXPECT_EQ(filled, 8) << "the first entry's row and nothing else";
  EXPECT_EQ(state["tray"][1]["name"], "Line2");
}

TEST_F(TutorialScene, AModeWithoutAPlayableScriptStartsANormalGameAndSaysWhy) {
  ASSERT_EQ(Run("launch\nsettle\n"), 0) << err_.str();
  Script()._blocksTutorials.clear();  // as when its file does not read
  // The fallback has to be a complete start: a running game at level 1, with the reason among the
  // logged errors.
  ASSERT_EQ(Run("tap blocks\nsettle\nexpect tutorial.playing == false\nexpect playingGame == true\n"
                "expect level == 1\nexpect errors contains \"The tutorial of this mode has no script to play; a normal "
                "game starts instead\"\n"),
            0)
      << err_.str();
  EXPECT_FALSE(Vantile::GameData::PlayedBlocksTutorial()) << "a script mended later still plays";
}

TEST_F(TutorialScene, TheHandTakesTheColourOppositeToTheBackground) {
  // The stored light mode reaches the hand when the main screen starts.
  ASSERT_EQ(Run("prefs set BackgroundColor int 1\nlaunch\nsettle\ntap hex\nsettle\n"), 0) << err_.str();
  EXPECT_EQ(Hand()._hand->color.r, Vantile::GameData::DarkColor.r);
  struct Case {
    bool light;
    engine::Color hand;
  };
  // The first case repeats the mode already set, and the second has to change the colour back to
  // light.
  for (const Case c : {Case{true, Vantile::GameData::DarkColor}, Case{false, Vantile::GameData::LightColor}}) {
    Script().SetColorMode(c.light);
    const engine::Color shown = Hand()._hand->color;
    EXPECT_EQ(shown.r, c.hand.r) << c.light;
    EXPECT_EQ(shown.b, c.hand.b) << c.light;
  }
}

TEST_F(TutorialScene, TheHandsLoopsGoWithTheSceneThatShowedThem) {
  // The main screen at rest, as every scene load leaves it.
  ASSERT_EQ(Run("launch\nsettle\n"), 0) << err_.str();
  engine::TweenManager& tweens = runner_->world().GetSystem<engine::TweenManager>();
  // This count is the baseline for every reload below, so it is taken before the tutorial starts
  // any loop.
  const int atRest = tweens.Count();
  ASSERT_EQ(Run("tap blocks\nsettle\n"), 0) << err_.str();
  ASSERT_EQ(Hand().RunningLoops(), 2);
  // Going home reloads the scene while the hand shows the way; its loops never end by themselves.
  for (int reload = 1; reload <= 3; ++reload) {
    runner_->world().LoadScene(Vantile::Scene::SceneSetup::SceneIndex);
    ASSERT_EQ(Run("settle\n"), 0) << err_.str();
    // Two loops left behind by each visit would add up: 2 too many after the first reload, 4 after
    // the second and 6 after the third.
    EXPECT_EQ(tweens.Count(), atRest) << "after reload " << reload;
    // The last round starts no tutorial, since no reload follows to clear its loops.
    if (reload < 3) {
      ASSERT_EQ(Run("tap blocks\nsettle\n"), 0) << err_.str();
    }
  }
}

}  // namespace
