// The revive on the board: which blocks are carried, where they land, the free-cell search on both
// boards, the timeline of pop-outs, pop-ins and OnGameRevived (in frames of the fixed clock), the
// sounds, and that a revive neither clears nor scores a line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/Audio.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/TempFolder.h"
#include "game/board/BoardFixture.h"
#include "game/services/AudioManager.h"
#include "platform/headless/HeadlessAudioOutput.h"

using namespace boardtest;

namespace {

// Turns the seconds of the revive timeline into frames of the fixed clock; 0.9 s, for example, is
// 54 frames.
constexpr int kFramesPerSecond = 60;

struct Revive : BoardFixture {
  // One entry for each time OnGameRevived fires, so a second firing shows up as a second entry. A
  // test that revives more than once has to clear it in between.
  std::vector<int64_t> revivedFrames;

  void SetUp() override {
    // The base set-up comes first because the subscription below needs its board.
    BoardFixture::SetUp();
    board->OnGameRevived.Add([this] { revivedFrames.push_back(world.time().frameCount); });
  }

  // The square board's cells outside the upper-left 5 x 5 corner.
  static std::vector<Vector2Int> SquareOutsideRegion() {
    // Runs row by row from the bottom, 100 - 25 = 75 cells, and ends with (8, 9) and (9, 9). Tests
    // fill all but the tail of this list, so the last entries are the cells left free.
    std::vector<Vector2Int> out;
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x)
        if (!(x < 5 && y >= 5)) out.push_back({x, y});
    return out;
  }
  // The region's cells in the order a revive collects them: top row first, left to right.
  static std::vector<Vector2Int> SquareRegionInCollectionOrder() {
    std::vector<Vector2Int> out;
    for (int y = 9; y >= 5; --y)
      for (int x = 0; x < 5; ++x) out.push_back({x, y});
    return out;
  }
  // Holds the blocks through engine::Ref, which tests false once its object is destroyed. Tests
  // can therefore ask whether a block survived without touching a dangling pointer.
  std::vector<engine::Ref<ShapeScript>> PlaceRefs(const std::vector<Vector2Int>& cells) {
    std::vector<engine::Ref<ShapeScript>> refs;
    for (Vector2Int c : cells) refs.emplace_back(Place(c));
    return refs;
  }
  // Frames from the revive to OnGameRevived (-1 when it never came within `maxFrames`).
  int FramesToRevived(int maxFrames = 600) {
    // Taken before Revive so that the result counts from the call itself. revivedFrames must be
    // empty on entry: with an old entry the wait would end at once, and front() would give the
    // earlier firing.
    const int64_t start = world.time().frameCount;
    board->Revive();
    EXPECT_TRUE(board->IsReviving());
    loop.RunUntil([&] { return !revivedFrames.empty(); }, maxFrames);
    EXPECT_FALSE(board->IsReviving());
    return revivedFrames.empty() ? -1 : static_cast<int>(revivedFrames.front() - start);
  }
  engine::Vec3 CellPosition(Vector2Int c) const { return board->GetCellGridValue(c)->transform().position(); }
};

TEST_F(Revive, SquareSearchGrowsSquaresFromTheLowerRightCornerAndReservesEachSlot) {
  BuildSquare();
  // The squares grow by rings: (9, 0) first, then 3 cells, then 5. Each ring climbs its new left
  // column and then runs right along its top row. 1 + 3 + 5 makes nine, so the tenth slot is (6,
  // 0), the first cell of the fourth ring.
  const std::vector<Vector2Int> slots = board->FindFreeSlots(10, 5);
  EXPECT_EQ(slots, (std::vector<Vector2Int>{{9, 0}, {8, 0}, {8, 1}, {9, 1}, {7, 0}, {7, 1}, {7, 2}, {8, 2}, {9, 2},
                                            {6, 0}}));
  for (Vector2Int c : slots) EXPECT_EQ(board->GetClearanceGridValue(c), 1) << c.x << "," << c.y;
  EXPECT_EQ(board->GetClearanceGridValue({6, 1}), 0) << "the search stops at the tenth slot";
}

TEST_F(Revive, SquareSearchSkipsFilledCellsAndNeverEntersTheCorner) {
  BuildSquare();
  PlaceAll({{9, 0}, {8, 1}});
  const std::vector<Vector2Int> first = board->FindFreeSlots(3, 5);
  // The second ring would give (8, 0), (8, 1), (9, 1). With (8, 1) filled it yields two slots, and
  // the third comes from the start of the next ring.
  EXPECT_EQ(first, (std::vector<Vector2Int>{{8, 0}, {9, 1}, {7, 0}}));
  // Everything else: every free cell outside the corner once, and nothing inside it.
  const std::vector<Vector2Int> rest = board->FindFreeSlots(1000, 5);
  // The three slots of the first search count as filled now, because a search reserves what it
  // returns: 75 - 2 - 3 = 70.
  EXPECT_EQ(rest.size(), 75u - 2u - 3u);
  std::set<Vector2Int> distinct(rest.begin(), rest.end());
  EXPECT_EQ(distinct.size(), rest.size());
  for (Vector2Int c : rest) EXPECT_FALSE(c.x < 5 && c.y >= 5) << c.x << "," << c.y;
  for (Vector2Int c : SquareRegionInCollectionOrder()) EXPECT_EQ(board->GetClearanceGridValue(c), 0);
}

TEST_F(Revive, SearchForNoSlotsReservesNothing) {
  BuildSquare();
  EXPECT_TRUE(board->FindFreeSlots(0, 5).empty());
  // (9, 0) is the first cell any search would take, so it is the one to look at for a stray
  // reservation.
  EXPECT_EQ(board->GetClearanceGridValue({9, 0}), 0);
}

TEST_F(Revive, HexSearchTakesWholeColumnsFromTheRightAndKeepsOutTheSlantedPatch) {
  BuildHex();
  EXPECT_EQ(board->ReviveSquareLength(), 4);
  // Asking for more slots than the board has returns every cell the search can reach, which lays
  // its whole order open to the checks below.
  const std::vector<Vector2Int> all = board->FindFreeSlots(1000, 4);
  // 61 cells, less the kept-out cells of rows 5 to 8 with x <= y (6 + 7 + 6 + 5).
  ASSERT_EQ(all.size(), 37u);
  EXPECT_EQ(std::vector<Vector2Int>(all.begin(), all.begin() + 5),
            (std::vector<Vector2Int>{{8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}}));
  for (size_t i = 1; i < all.size(); ++i) {
    const bool ordered = all[i].x < all[i - 1].x || (all[i].x == all[i - 1].x && all[i].y > all[i - 1].y);
    EXPECT_TRUE(ordered) << "column by column from the right, each from the bottom up, at " << i;
  }
  for (Vector2Int c : all) EXPECT_FALSE(c.y >= 5 && c.x <= c.y) << c.x << "," << c.y;
  auto has = [&](Vector2Int c) { return std::find(all.begin(), all.end(), c) != all.end(); };
  // Row 5 straddles the edge of the patch: x = 6 and 7 are greater than y and stay usable, while
  // (5, 5) has x equal to y and is kept out.
  EXPECT_TRUE(has({6, 5}));
  EXPECT_TRUE(has({7, 5}));
  EXPECT_FALSE(has({5, 5}));
  EXPECT_EQ(board->GetClearanceGridValue({5, 5}), 0);
}

TEST_F(Revive, HexReviveCollectsFromTheSlantedCornerAndFillsColumnEightFirst) {
  BuildHex();
  // Placed in a different order from the one they are collected in, so that slots given out by
  // placing order would fail.
  auto blocks = PlaceRefs({{3, 5}, {0, 8}, {2, 6}});
  board->Revive();
  // Collected top row first: (0, 8), (2, 6), (3, 5).
  EXPECT_EQ(board->GetFittedShapeGridValue({8, 0}), blocks[1].Get());
  EXPECT_EQ(board->GetFittedShapeGridValue({8, 1}), blocks[2].Get());
  EXPECT_EQ(board->GetFittedShapeGridValue({8, 2}), blocks[0].Get());
  for (Vector2Int c : {Vector2Int{3, 5}, Vector2Int{0, 8}, Vector2Int{2, 6}}) {
    EXPECT_EQ(board->GetClearanceGridValue(c), 0);
    EXPECT_EQ(board->GetFittedShapeGridValue(c), nullptr);
  }
}

TEST_F(Revive, BlocksGoToTheFirstSlotsInCollectionOrderAndTheBoardShowsTheEndAtOnce) {
  BuildSquare();
  auto blocks = PlaceRefs({{0, 8}, {1, 9}, {0, 9}});
  LogRecorder log;
  board->Revive();
  EXPECT_TRUE(log.Contains("Beginning level change"));
  // Collected (0, 9), (1, 9), (0, 8); the tables already show the final board.
  const std::vector<Vector2Int> slots{{9, 0}, {8, 0}, {8, 1}};
  const std::vector<ShapeScript*> expected{blocks[2].Get(), blocks[1].Get(), blocks[0].Get()};
  for (size_t k = 0; k < slots.size(); ++k) {
    EXPECT_EQ(board->GetFittedShapeGridValue(slots[k]), expected[k]) << k;
    EXPECT_EQ(board->GetClearanceGridValue(slots[k]), 1) << k;
  }
  for (Vector2Int c : SquareRegionInCollectionOrder()) {
    EXPECT_EQ(board->GetClearanceGridValue(c), 0);
    EXPECT_EQ(board->GetFittedShapeGridValue(c), nullptr);
  }
  // Three blocks and three slots take 3 + 3 + 2 steps of 0.1 s, so two seconds leave time to
  // settle. Only the tables are final at once; the transforms follow during the animation.
  loop.RunFrames(2 * kFramesPerSecond);
  for (size_t k = 0; k < slots.size(); ++k) {
    ASSERT_NE(expected[k], nullptr);
    const engine::Vec3 at = expected[k]->transform().position();
    EXPECT_FLOAT_EQ(at.x, CellPosition(slots[k]).x) << k;
    EXPECT_FLOAT_EQ(at.y, CellPosition(slots[k]).y) << k;
  }
}

// A step is 0.1 s, n is the number of collected blocks and m the number that get a slot. Five
// blocks with two free cells take 5 + 2 + 2 = 9 steps, or 0.9 s; an empty corner still takes the
// two fixed steps.
TEST_F(Revive, OnGameRevivedComesAfterNPlusMPlusTwoSteps) {
  struct Case {
    const char* name;
    int blocks;     // filled cells of the corner region, in collection order
    int freeCells;  // free cells left outside it (-1: all 75)
    double seconds;
  };
  const Case cases[] = {
      {"ten blocks, room for all", 10, -1, 2.2},
      {"full corner, room for all", 25, -1, 5.2},
      {"five blocks, two free cells", 5, 2, 0.9},
      {"empty corner", 0, -1, 0.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // FramesToRevived waits for the first entry, so the firing of the previous case must be gone.
    revivedFrames.clear();
    BuildSquare();
    const auto region = SquareRegionInCollectionOrder();
    PlaceAll(std::vector<Vector2Int>(region.begin(), region.begin() + c.blocks));
    // With freeCells = 2 this fills 73 of the 75 outside cells and leaves (8, 9) and (9, 9), so
    // only two of the five blocks find a slot.
    if (c.freeCells >= 0) {
      auto outside = SquareOutsideRegion();
      PlaceAll(std::vector<Vector2Int>(outside.begin(), outside.end() - c.freeCells));
    }
    // Rounded because a product such as 2.2 * 60 need not be exact in floating point; the expected
    // value is 132 frames.
    EXPECT_EQ(FramesToRevived(), std::lround(c.seconds * kFramesPerSecond));
    board->DestroyGrid();
    loop.RunFrames(1);
  }
}

TEST_F(Revive, BlocksWithoutASlotPopOutAndAreDestroyed) {
  BuildSquare();
  const auto region = SquareRegionInCollectionOrder();
  auto blocks = PlaceRefs(std::vector<Vector2Int>(region.begin(), region.begin() + 5));
  auto outside = SquareOutsideRegion();
  PlaceAll(std::vector<Vector2Int>(outside.begin(), outside.end() - 2));
  const std::vector<Vector2Int> freeCells(outside.end() - 2, outside.end());  // (8, 9) and (9, 9)

  board->Revive();
  // Block 4 pops out from 0.5 s to 0.6 s; all three extra blocks are gone soon after.
  loop.RunFrames(static_cast<int>(0.5 * kFramesPerSecond));
  EXPECT_TRUE(blocks[4]) << "still popping out";
  // Now 42 frames, or 0.7 s, after the call, and still ahead of OnGameRevived, which this case
  // reaches at 0.9 s.
  loop.RunFrames(static_cast<int>(0.2 * kFramesPerSecond));
  for (int k = 2; k < 5; ++k) EXPECT_FALSE(blocks[k]) << k;
  ASSERT_TRUE(blocks[0] && blocks[1]);
  // Both free cells lie on the top row, found by the last pass (x = 0) from left to right.
  std::vector<ShapeScript*> landed{board->GetFittedShapeGridValue(freeCells[0]),
                                   board->GetFittedShapeGridValue(freeCells[1])};
  EXPECT_EQ(landed, (std::vector<ShapeScript*>{blocks[0].Get(), blocks[1].Get()}));
  for (Vector2Int c : region) EXPECT_EQ(board->GetClearanceGridValue(c), 0);
}

TEST_F(Revive, MovedBlocksKeepTheirPictureStateAndOverlays) {
  BuildSquare();
  ShapeScript* cracked = Place({0, 9}, 3, BlockState::Cracked);
  ShapeScript* ice = Place({1, 9}, 4, BlockState::Ice);
  ShapeScript* bomb = Place({2, 9}, SceneManagerScript::bombIndex);
  // Kept so that the check at each slot can prove the very same object arrived, not a new block
  // with equal values.
  std::vector<engine::Ref<ShapeScript>> refs{cracked, ice, bomb};
  std::vector<engine::SpritePtr> pictures;
  std::vector<engine::Vec3> scales;
  for (ShapeScript* b : {cracked, ice, bomb}) {
    pictures.push_back(b->SpriteRenderer()->sprite);
    scales.push_back(b->transform().localScale);
  }
  board->Revive();
  loop.RunFrames(2 * kFramesPerSecond);

  const std::vector<Vector2Int> slots{{9, 0}, {8, 0}, {8, 1}};
  const BlockState states[] = {BlockState::Cracked, BlockState::Ice, BlockState::Normal};
  const int indexes[] = {3, 4, SceneManagerScript::bombIndex};
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    ShapeScript* b = board->GetFittedShapeGridValue(slots[k]);
    // Stops the test when another block, or none, is in the slot, before its fields are read.
    ASSERT_EQ(b, refs[k].Get());
    EXPECT_EQ(b->state, states[k]);
    EXPECT_EQ(b->spriteIndex, indexes[k]);
    EXPECT_EQ(b->SpriteRenderer()->sprite, pictures[k]);
    EXPECT_EQ(b->SpriteRenderer()->sortingOrder, 0);
    const engine::Vec3 s = b->transform().localScale;
    EXPECT_FLOAT_EQ(s.x, scales[k].x);
    EXPECT_FLOAT_EQ(s.y, scales[k].y);
  }
  EXPECT_TRUE(cracked->crackedAnim->activeSelf());
  EXPECT_TRUE(ice->iceAnim->activeSelf());
  EXPECT_FALSE(bomb->iceAnim->activeSelf());
}

TEST_F(Revive, AMovedBlockThatCompletesALineClearsNothing) {
  BuildSquare();
  auto row = PlaceRefs(SquareRow(0, 9));
  // The only block in the corner, so it is given the first slot, (9, 0).
  Place({0, 9});
  board->Revive();
  EXPECT_TRUE(board->CheckIfRowIsClearable(0)) << "the block lands on (9, 0), the row's last free cell";
  loop.RunFrames(3 * kFramesPerSecond);
  ASSERT_EQ(revivedFrames.size(), 1u);
  EXPECT_TRUE(clearedFrames.empty());
  EXPECT_TRUE(lineFinishedFrames.empty());
  EXPECT_EQ(board->LastClearPoints(), 0);
  for (int x = 0; x < 10; ++x) {
    // Every cell of the row must still be filled and hold a block, including the one that has just
    // arrived; the row stays complete on the board without being cleared.
    EXPECT_EQ(board->GetClearanceGridValue({x, 0}), 1) << x;
    EXPECT_NE(board->GetFittedShapeGridValue({x, 0}), nullptr) << x;
  }
  for (const auto& b : row) EXPECT_TRUE(b);
}

TEST_F(Revive, AFilledCellWithoutABlockIsEmptiedAndItsSlotLeftFree) {
  BuildSquare();
  // Fills the cell in the clearance table only, so the two tables disagree about it.
  board->SetClearanceGridValue({0, 9}, 1);
  ShapeScript* block = Place({1, 9});
  LogRecorder log;
  board->Revive();
  EXPECT_TRUE(log.Contains("(0, 9) holds no block"));
  EXPECT_EQ(board->GetClearanceGridValue({0, 9}), 0);
  EXPECT_EQ(board->GetClearanceGridValue({9, 0}), 0) << "no block goes there, so it is not filled";
  // The empty cell was collected first and used up slot (9, 0). The block keeps the second slot,
  // (8, 0), and does not move up.
  EXPECT_EQ(board->GetFittedShapeGridValue({8, 0}), block);
  EXPECT_EQ(board->GetClearanceGridValue({8, 0}), 1);
  loop.RunFrames(kFramesPerSecond);
  EXPECT_EQ(revivedFrames.size(), 1u);
}

// The pop-out shrinks with in-elastic easing (it swells a little first), the pop-in grows with
// out-elastic easing (it overshoots), and the block is drawn raised while it travels.
TEST_F(Revive, PopOutAndPopInAreElasticAndTheBlockTravelsRaised) {
  BuildSquare();
  ShapeScript* block = Place({0, 9});
  const float start = block->transform().localScale.x;
  // With a scale of zero the two overshoot checks at the end would mean nothing.
  ASSERT_GT(start, 0);
  const engine::Vec3 from = block->transform().position();
  board->Revive();
  // n = 1: out from 0.1 s to 0.2 s, moved at 0.2 s, in from 0.4 s to 0.5 s.
  float maxOut = 0, maxIn = 0;
  int raisedFrames = 0;
  for (int f = 1; f <= 40; ++f) {
    loop.RunFrames(1);
    const float s = block->transform().localScale.x;
    // At 60 frames a second frame 12 is 0.2 s, the end of the pop-out, and frame 24 is 0.4 s, the
    // start of the pop-in. The two peaks are thus measured in separate windows.
    if (f <= 12) maxOut = std::max(maxOut, s);
    if (f > 24) maxIn = std::max(maxIn, s);
    if (f == 6) {
      EXPECT_FLOAT_EQ(block->transform().position().x, from.x) << "not moved before its pop-out";
    }
    // Frame 18 is 0.3 s, halfway between the move at 0.2 s and the pop-in at 0.4 s.
    if (f == 18) {
      EXPECT_FLOAT_EQ(s, 0) << "hidden while it waits on its new cell";
      EXPECT_FLOAT_EQ(block->transform().position().x, CellPosition({9, 0}).x);
    }
    if (block->SpriteRenderer()->sortingOrder == 1) ++raisedFrames;
  }
  EXPECT_GT(maxOut, start) << "in-elastic swells before it shrinks";
  EXPECT_GT(maxIn, start) << "out-elastic overshoots";
  EXPECT_FLOAT_EQ(block->transform().localScale.x, start);
  EXPECT_EQ(block->SpriteRenderer()->sortingOrder, 0);
  // Raised from the pop-out at 0.1 s until settled at 0.5 s.
  EXPECT_EQ(raisedFrames, 24);
}

// With sound on, every block plays the place sound as it pops out and the click as it pops in,
// each at a pitch drawn from the game's random source in 0.9..1.1.
struct ReviveSounds : Revive {
  testutil::TempFolder folder;
  // Does not own the output: the Audio system does, once SetUp has handed it over.
  platform::HeadlessAudioOutput* out = nullptr;

  void SetUp() override {
    Revive::SetUp();
    // The path is changed before the prefs are reopened, so that reopening happens with the
    // temporary folder already in place.
    engine::Paths::SetPersistentDataPath(folder.path());
    engine::PlayerPrefs::Reopen();
    auto output = std::make_unique<platform::HeadlessAudioOutput>(world.time());
    // Taken before the move below, after which the unique_ptr is empty.
    out = output.get();
    out->SetDefaultClipLength(0.05f);
    world.GetSystem<engine::Audio>().SetOutput(std::move(output));
    world.CreateGameObject("audio")->AddComponent<Vantile::AudioManager>();
    loop.RunFrames(1);
  }
  void TearDown() override {
    // Closes the prefs before the path is changed back, the reverse of SetUp, and leaves the base
    // clean-up until last.
    engine::PlayerPrefs::Close();
    engine::Paths::SetPersistentDataPath("");
    Revive::TearDown();
  }
};

TEST_F(ReviveSounds, PlaceSoundOnPopOutAndClickOnPopInAtRandomPitches) {
  BuildSquare();
  PlaceAll({{0, 9}, {1, 9}, {2, 9}});
  // Drops any plays recorded while the board was being set up, so that index 0 is the first
  // pop-out.
  out->ClearPlays();
  engine::Random::Seed(2024);
  const int64_t start = world.time().frameCount;
  board->Revive();
  loop.RunFrames(kFramesPerSecond);

  // n = 3: pop-outs at 0.1, 0.2, 0.3 s; pop-ins at 0.6, 0.7, 0.8 s.
  const std::vector<std::pair<std::string, double>> expected{
      {"objectPlaceOnGrid", 0.1}, {"objectPlaceOnGrid", 0.2}, {"objectPlaceOnGrid", 0.3},
      {"click", 0.6},             {"click", 0.7},             {"click", 0.8}};
  // Has to stop the test on a mismatch, because the loop below indexes plays() by the expected
  // count.
  ASSERT_EQ(out->plays().size(), expected.size());
  // Seeding again replays the numbers the revive drew. This works only while each sound takes one
  // draw, in playing order, and nothing else draws in between; a new random call in the revive
  // would shift every later pitch.
  engine::Random::Seed(2024);
  for (size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE(k);
    const auto& play = out->plays()[k];
    EXPECT_EQ(play.clip, expected[k].first);
    EXPECT_FLOAT_EQ(play.volume, 1);
    EXPECT_FLOAT_EQ(play.pitch, engine::Random::Range(0.9f, 1.1f));
    // The expected frames are 6, 12 and 18 for the pop-outs and 36, 42 and 48 for the pop-ins.
    EXPECT_EQ(play.frame - start, std::lround(expected[k].second * kFramesPerSecond));
  }
}

}  // namespace
