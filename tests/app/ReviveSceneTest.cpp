// A revive in the real scene, on both boards: the tray is emptied at once and dealt three
// single-cell pieces as OnGameRevived comes, and the carried blocks keep their picture and state.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/SceneFixture.h"
#include "engine/GameObject.h"
#include "game/rules/BlockState.h"
#include "game/board/GridManagerScript.h"
#include "game/board/ShapeScript.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/services/AudioManager.h"

namespace {

// One board's run of the test. The control name is both what the script taps to start the mode and
// the suffix of the test's name, so it must stay a valid test name.
struct BoardCase {
  const char* control;
  // Two cells of the corner's top row, and the first two free cells the search finds.
  Vantile::Vector2Int corner[2];
  Vantile::Vector2Int slots[2];
};

class ReviveScene : public testutil::SceneFixture, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(ReviveScene, TrayGetsThreeSingleCellPiecesAndCarriedBlocksKeepTheirLook) {
  const BoardCase& c = GetParam();
  // The debug board arguments are x, y, sprite and state: for the blocks board, "0 9 2 1" puts
  // sprite 2 in state 1 at the corner's first cell.
  std::string script = std::string("launch\nsettle\ntap ") + c.control + "\nsettle\n";
  script += "debug board " + std::to_string(c.corner[0].x) + " " + std::to_string(c.corner[0].y) + " 2 1\n";
  script += "debug board " + std::to_string(c.corner[1].x) + " " + std::to_string(c.corner[1].y) + " 3 2\n";
  ASSERT_EQ(Run(script), 0) << err_.str();

  GridManagerScript* board = GridManagerScript::Instance();
  ShapeManagerScript* tray = ShapeManagerScript::Instance();
  ASSERT_NE(board, nullptr);
  ASSERT_NE(tray, nullptr);
  // Held from before the revive, so that the blocks found later can be compared by identity and
  // not just by look.
  std::vector<engine::Ref<Vantile::ShapeScript>> blocks{board->GetFittedShapeGridValue(c.corner[0]),
                                                        board->GetFittedShapeGridValue(c.corner[1])};
  ASSERT_TRUE(blocks[0] && blocks[1]);
  int revived = 0;
  board->OnGameRevived.Add([&revived] { ++revived; });
  // Drops the sounds of the launch and the set-up, so the counts at the end cover the revive
  // alone.
  Vantile::AudioManager::ClearPlayedClips();

  board->Revive();
  for (const auto& slot : tray->currentShapes) EXPECT_FALSE(slot) << "the tray is emptied at once";
  // n = m = 2: OnGameRevived after 0.6 s, frame 36.
  int frames = 0;
  // Steps one frame at a time to catch the exact frame of the event: 0.6 s at 60 frames a second
  // is 36. The cap of 120 turns an event that never comes into a failure instead of an endless
  // loop.
  while (revived == 0 && frames < 120) {
    runner_->RunFrames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 36);
  ASSERT_EQ(revived, 1);
  for (const auto& slot : tray->currentShapes) {
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->GetComponentsInChildren<Vantile::ShapeScript>(true).size(), 1u) << slot->name();
  }

  runner_->RunFrames(30);
  const Vantile::BlockState states[] = {Vantile::BlockState::Cracked, Vantile::BlockState::Ice};
  // Block k was placed with sprite 2 + k and state 1 + k, so k = 0 must arrive as sprite 2,
  // Cracked, and k = 1 as sprite 3, Ice. The pointer check proves the same object moved to the
  // slot, and its old corner cell must read 0.
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    Vantile::ShapeScript* b = board->GetFittedShapeGridValue(c.slots[k]);
    ASSERT_EQ(b, blocks[k].Get());
    EXPECT_EQ(b->spriteIndex, 2 + k);
    EXPECT_EQ(b->state, states[k]);
    EXPECT_EQ(board->GetClearanceGridValue(c.corner[k]), 0);
  }
  const auto played = Vantile::AudioManager::PlayedClips();
  EXPECT_EQ(std::count(played.begin(), played.end(), "objectPlaceOnGrid"), 2);
  EXPECT_EQ(std::count(played.begin(), played.end(), "click"), 2);
}

INSTANTIATE_TEST_SUITE_P(Boards, ReviveScene,
                         ::testing::Values(BoardCase{"blocks", {{0, 9}, {1, 9}}, {{9, 0}, {8, 0}}},
                                           BoardCase{"hex", {{0, 8}, {1, 8}}, {{8, 0}, {8, 1}}}),
                         [](const auto& board) { return std::string(board.param.control); });

}  // namespace
