// The line-clear routine of GridManagerScript: gathering lines, the cascade of batches, special
// blocks and bombs, points, events and the request for new pieces.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

#include "game/board/BoardFixture.h"
#include "engine/PlayerPrefs.h"
#include "game/board/GridManagerScript.h"
#include "game/pieces/ScoreManagerScript.h"

using namespace boardtest;

namespace {

struct Clear : BoardFixture {
  // The game time at which each watched cell was emptied.
  std::map<Vector2Int, double> emptiedAt;

  void Watch(const std::vector<Vector2Int>& cells, int maxFrames = 240) {
    for (int i = 0; i < maxFrames; ++i) {
      loop.RunFrames(1);
      for (Vector2Int c : cells)
        if (!emptiedAt.count(c) && board->GetClearanceGridValue(c) == 0) emptiedAt[c] = world.time().time;
    }
  }
  double FirstHit() const {
    double t = 1e9;
    for (auto& [c, when] : emptiedAt) t = std::min(t, when);
    return t;
  }
  // The index of the cascade step at which the cell was emptied (0.03 s steps, on whole frames).
  int StepOf(Vector2Int c) const {
    const double step = 2.0 / 60.0;  // the first frame at or after 0.03 s
    auto it = emptiedAt.find(c);
    if (it == emptiedAt.end()) return -1;
    return static_cast<int>(std::lround((it->second - FirstHit()) / step));
  }
  void Drop(int pieceCells) { board->ClearCompletedRowsColumns(pieceCells, {1, 2, 0}); }
};

TEST_F(Clear, DropWithoutALineScoresThePieceAndRaisesOnlyOnClearedTilesNextFrame) {
  BuildSquare();
  PlaceAll({{0, 0}, {1, 0}, {2, 0}, {2, 1}});
  const int64_t dropFrame = world.time().frameCount;
  Drop(4);
  EXPECT_TRUE(clearedFrames.empty());
  loop.RunFrames(1);
  EXPECT_EQ(clearedFrames, (std::vector<int64_t>{dropFrame + 1}));
  loop.RunFrames(30);
  EXPECT_TRUE(lineFinishedFrames.empty());
  EXPECT_EQ(board->LastClearPoints(), 8);
  EXPECT_EQ(board->GetClearanceGridValue({2, 1}), 1);
}

TEST_F(Clear, OneRowEmptiesLeftToRightAtCascadeSteps) {
  BuildSquare();
  PlaceAll(SquareRow(3));
  Drop(1);
  Watch(SquareRow(3));
  for (int x = 0; x < 10; ++x) EXPECT_EQ(StepOf({x, 3}), x) << x;
  EXPECT_EQ(board->LastClearPoints(), 22);
  ASSERT_EQ(lineFinishedFrames.size(), 1u);
  EXPECT_EQ(clearedFrames, lineFinishedFrames);
  // The events wait for the batch: its last hit, then its last 0.03 s wait.
  const double eventTime = lineFinishedFrames[0] / 60.0;
  const double lastHit = emptiedAt[Vector2Int(9, 3)];
  EXPECT_GE(eventTime, lastHit + 0.03 - 1e-6);
  EXPECT_FALSE(board->CheckIfRowIsClearable(3));
}

// The points of a move: 2 x (piece cells + distinct cells of all complete lines).
TEST_F(Clear, PointsOfTheWorkedExamples) {
  struct Case {
    const char* name;
    std::vector<std::vector<Vector2Int>> lines;
    int pieceCells;
    int points;
  };
  const std::vector<Case> cases = {
      {"nothing", {}, 4, 8},
      {"one row, single cell", {SquareRow(5)}, 1, 22},
      {"one row, three cells", {SquareRow(5)}, 3, 26},
      {"two rows, three cells", {SquareRow(5), SquareRow(6)}, 3, 46},
      {"row and column, three cells", {SquareRow(5), SquareColumn(2)}, 3, 44},
  };
  for (const Case& c : cases) {
    board->LoadSquareGrid();
    for (const auto& line : c.lines)
      for (Vector2Int v : line)
        if (board->GetClearanceGridValue(v) == 0) Place(v);
    if (c.lines.empty()) PlaceAll({{0, 0}, {0, 1}, {1, 1}, {1, 2}});
    Drop(c.pieceCells);
    RunClear();
    EXPECT_EQ(board->LastClearPoints(), c.points) << c.name;
    Settle();
  }
}

TEST_F(Clear, RowAndColumnGiveNineteenCellsInTwoBatches) {
  BuildSquare();
  auto row = SquareRow(4);
  auto column = SquareColumn(7, 4);
  PlaceAll(row);
  PlaceAll(column);
  Drop(3);
  std::vector<Vector2Int> all = row;
  all.insert(all.end(), column.begin(), column.end());
  Watch(all);
  ASSERT_EQ(emptiedAt.size(), 19u);
  // Batch one: the row from left to right; batch two, beside it: the other column cells upwards.
  for (int x = 0; x < 10; ++x) EXPECT_EQ(StepOf({x, 4}), x);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(StepOf(column[k]), k) << column[k].y;
  EXPECT_EQ(board->LastClearPoints(), 44);
  EXPECT_EQ(lineFinishedFrames.size(), 1u);
}

TEST_F(Clear, ThreeRowsEmptySideBySide) {
  BuildSquare();
  for (int y : {0, 1, 2}) PlaceAll(SquareRow(y));
  Drop(1);
  std::vector<Vector2Int> all;
  for (int y : {0, 1, 2})
    for (Vector2Int v : SquareRow(y)) all.push_back(v);
  Watch(all);
  for (int y : {0, 1, 2})
    for (int x = 0; x < 10; ++x) EXPECT_EQ(StepOf({x, y}), x) << x << "," << y;
  EXPECT_EQ(board->LastClearPoints(), 62);
}

TEST_F(Clear, HexRowAndBackwardLineGiveSeventeenCellsInBatchesOfTenAndSeven) {
  BuildHex();
  std::vector<Vector2Int> row, line;
  for (int x = 0; x <= 8; ++x) row.push_back({x, 4});
  for (int y = 0; y <= 8; ++y) line.push_back({4, y});
  for (Vector2Int v : row) Place(v);
  for (Vector2Int v : line)
    if (board->GetClearanceGridValue(v) == 0) Place(v);
  Drop(2);
  std::vector<Vector2Int> all = row;
  all.insert(all.end(), line.begin(), line.end());
  Watch(all);
  ASSERT_EQ(emptiedAt.size(), 17u);
  // Batch one: the nine row cells, then (4, 0). Batch two: (4, 1) ... (4, 8) without (4, 4).
  for (int x = 0; x <= 8; ++x) EXPECT_EQ(StepOf({x, 4}), x);
  EXPECT_EQ(StepOf({4, 0}), 9);
  const std::vector<Vector2Int> second = {{4, 1}, {4, 2}, {4, 3}, {4, 5}, {4, 6}, {4, 7}, {4, 8}};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(StepOf(second[k]), k);
  EXPECT_EQ(board->LastClearPoints(), 2 * (2 + 17));
}

TEST_F(Clear, SpecialBlocksLoseOneLayerAndStay) {
  BuildSquare();
  PlaceAll(SquareRow(2, 3));
  ShapeScript* cracked = nullptr;
  ShapeScript* ice = nullptr;
  // Replace two row cells by special blocks.
  board->SetClearanceGridValue({3, 2}, 0);
  cracked = Place({3, 2}, 2, BlockState::Cracked);
  world.Destroy(&board->GetFittedShapeGridValue({6, 2})->gameObject());
  ice = Place({6, 2}, 4, BlockState::Ice);
  EXPECT_TRUE(cracked->crackedAnim->activeSelf());
  EXPECT_TRUE(ice->iceAnim->activeSelf());
  Drop(1);
  RunClear();
  Settle();
  ASSERT_EQ(board->GetFittedShapeGridValue({3, 2}), cracked);
  EXPECT_EQ(cracked->state, BlockState::Normal);
  EXPECT_FALSE(cracked->destroying);
  EXPECT_FALSE(cracked->crackedAnim->activeSelf());  // its "Clear" animation switched it off
  ASSERT_EQ(board->GetFittedShapeGridValue({6, 2}), ice);
  EXPECT_EQ(ice->state, BlockState::Cracked);
  EXPECT_FALSE(ice->iceAnim->activeSelf());
  EXPECT_TRUE(ice->crackedAnim->activeSelf());
  EXPECT_EQ(board->GetClearanceGridValue({3, 2}), 1);
  EXPECT_EQ(board->GetClearanceGridValue({6, 2}), 1);
  EXPECT_EQ(board->GetClearanceGridValue({0, 2}), 0);
  EXPECT_FALSE(board->CheckIfRowIsClearable(2));
  EXPECT_EQ(board->LastClearPoints(), 22);  // special blocks count as cleared cells
}

TEST_F(Clear, RemovedBlockShrinksWithHalfATurnAndIsDestroyed) {
  BuildSquare();
  ShapeScript* block = Place({0, 0});
  engine::Ref<ShapeScript> ref(block);
  board->ClearCells({0, 0}, false);
  EXPECT_TRUE(block->destroying);
  EXPECT_EQ(board->GetClearanceGridValue({0, 0}), 0);
  loop.RunFrames(11);  // 0.2 s: about half way
  ASSERT_TRUE(ref);
  EXPECT_NEAR(block->transform().localScale.x, 0.5f, 0.05f);
  EXPECT_NEAR(block->transform().localEulerAngles.z, 90.0f, 9.0f);
  board->ClearCells({0, 0}, false);  // a block on its way out is not hit again
  loop.RunFrames(15);
  EXPECT_FALSE(ref);
  EXPECT_EQ(board->GetFittedShapeGridValue({0, 0}), nullptr);
}

TEST_F(Clear, BombHitsItsNeighboursAndSetsOffAnotherBomb) {
  BuildSquare();
  constexpr int bomb = SceneManagerScript::bombIndex;
  // A complete row 0 with a bomb at (1, 0); above it, off the row, a second bomb at (2, 1).
  PlaceAll(SquareRow(0, 1));
  ShapeScript* first = Place({1, 0}, bomb);
  ShapeScript* second = Place({2, 1}, bomb);
  ShapeScript* cracked = Place({0, 1}, 3, BlockState::Cracked);
  Place({1, 1});
  Place({3, 2});  // a neighbour of the second bomb only
  Place({5, 5});  // far away
  engine::Ref<ShapeScript> firstRef(first), secondRef(second);
  Drop(1);
  RunClear();
  Settle();
  EXPECT_FALSE(firstRef);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(board->GetFittedShapeGridValue({1, 1}), nullptr);
  EXPECT_EQ(board->GetFittedShapeGridValue({3, 2}), nullptr);
  EXPECT_EQ(board->GetClearanceGridValue({3, 2}), 0);
  EXPECT_EQ(board->GetFittedShapeGridValue({0, 1}), cracked);
  EXPECT_EQ(cracked->state, BlockState::Normal);
  EXPECT_NE(board->GetFittedShapeGridValue({5, 5}), nullptr);
  // The explosion drawn over a block that stays is switched off again.
  EXPECT_FALSE(cracked->bombAnim->activeSelf());
}

TEST_F(Clear, BombExplodesAndItsPictureVanishesUntilTheAnimationEnds) {
  BuildHex();
  ShapeScript* bomb = Place({4, 4}, SceneManagerScript::bombIndex);
  engine::Ref<ShapeScript> ref(bomb);
  // All six hex neighbours, and one cell that is not a neighbour.
  const std::vector<Vector2Int> neighbours = {{3, 4}, {3, 5}, {4, 5}, {5, 4}, {5, 3}, {4, 3}};
  PlaceAll(neighbours);
  Place({5, 5});
  Place({3, 3});
  board->ClearCells({4, 4}, false);
  EXPECT_EQ(bomb->state, BlockState::Exploding);
  EXPECT_EQ(bomb->SpriteRenderer()->color, (engine::Color{0, 0, 0, 0}));
  EXPECT_TRUE(bomb->bombAnim->activeSelf());
  for (Vector2Int n : neighbours) EXPECT_EQ(board->GetClearanceGridValue(n), 0) << n.x << "," << n.y;
  EXPECT_EQ(board->GetClearanceGridValue({5, 5}), 1);
  EXPECT_EQ(board->GetClearanceGridValue({3, 3}), 1);
  loop.RunFrames(10);
  EXPECT_TRUE(ref);  // still playing its explosion
  loop.RunFrames(30);
  EXPECT_FALSE(ref);
}

TEST_F(Clear, BombOnTheEdgePassesOverCellsOffTheBoard) {
  BuildSquare();
  Place({0, 0}, SceneManagerScript::bombIndex);
  Place({1, 0});
  Place({0, 1});
  Place({1, 1});
  board->ClearCells({0, 0}, false);
  EXPECT_EQ(board->GetClearanceGridValue({1, 0}), 0);
  EXPECT_EQ(board->GetClearanceGridValue({0, 1}), 0);
  EXPECT_EQ(board->GetClearanceGridValue({1, 1}), 0);
  EXPECT_EQ(board->GetClearanceGridValue({-1, 0}), -1);
}

TEST_F(Clear, CellsEmptiedByABombAreSkippedWithoutAWait) {
  BuildSquare();
  PlaceAll(SquareRow(7, 4));
  Place({4, 7}, SceneManagerScript::bombIndex);
  Drop(1);
  Watch(SquareRow(7));
  // Steps 0..3 one by one; the bomb at step 4 also empties (3, 7) (already gone) and (5, 7);
  // (5, 7) then costs the batch no time, so (6, 7) follows the bomb directly.
  for (int x = 0; x <= 5; ++x) EXPECT_EQ(StepOf({x, 7}), x < 5 ? x : 4) << x;
  for (int x = 6; x < 10; ++x) EXPECT_EQ(StepOf({x, 7}), x - 1) << x;
}

TEST_F(Clear, ForcedResetEmptiesEveryRowSideBySideWithoutScoringOrEvents) {
  BuildSquare();
  PlaceAll({{0, 0}, {1, 0}, {2, 0}, {0, 5}, {9, 9}});
  ShapeScript* ice = Place({1, 5}, 2, BlockState::Ice);
  board->ForceResetGrid();
  Watch({{0, 0}, {1, 0}, {2, 0}, {0, 5}, {9, 9}}, 60);
  EXPECT_EQ(StepOf({0, 0}), 0);
  EXPECT_EQ(StepOf({1, 0}), 1);
  EXPECT_EQ(StepOf({0, 5}), 0);
  EXPECT_EQ(StepOf({9, 9}), 0);
  EXPECT_EQ(ice->state, BlockState::Cracked);
  EXPECT_TRUE(clearedFrames.empty());
  EXPECT_TRUE(lineFinishedFrames.empty());
  EXPECT_EQ(board->LastClearPoints(), 0);
  EXPECT_EQ(board->RunningClearBatches(), 0);
}

TEST_F(Clear, HexAsksForANewPieceAfterEveryDrop) {
  BuildHex();
  Drop(1);
  RunClear();
  EXPECT_EQ(board->NewShapeRequests(), 1);
  Place({4, 0});
  Drop(1);
  RunClear();
  EXPECT_EQ(board->NewShapeRequests(), 2);

  BuildSquare();
  Drop(1);
  RunClear();
  EXPECT_EQ(board->NewShapeRequests(), 2);  // no tray here, so no empty tray to refill
}

TEST_F(Clear, TwoDropsClearIndependently) {
  BuildSquare();
  PlaceAll(SquareRow(0));
  Drop(1);
  loop.RunFrames(6);
  PlaceAll(SquareRow(9));
  Drop(1);
  RunClear();
  EXPECT_EQ(clearedFrames.size(), 1u);
  RunClear();
  EXPECT_EQ(clearedFrames.size(), 2u);
  EXPECT_EQ(lineFinishedFrames.size(), 2u);
  // The first clear finished 6 frames before the second: each waited for its own batches only.
  EXPECT_EQ(clearedFrames[1] - clearedFrames[0], 6);
}

}  // namespace

namespace {

TEST_F(Clear, PointsReachTheScoreAndLineClearsAreReported) {
  engine::PlayerPrefs::DeleteAll();
  auto* score = world.CreateGameObject("scoreManager")->AddComponent<ScoreManagerScript>();
  LogRecorder log;
  BuildSquare();
  PlaceAll({{0, 0}, {0, 1}, {0, 2}});
  Drop(3);
  RunClear();
  EXPECT_EQ(score->Score(), 6);
  EXPECT_FALSE(log.Contains("[ANALYTICS] Event complete_line_block"));
  PlaceAll(SquareRow(5));
  Drop(3);
  RunClear();
  EXPECT_EQ(score->Score(), 6 + 26);
  EXPECT_TRUE(log.Contains("[ANALYTICS] Event complete_line_block"));
}

// A score restored near the largest int stays there at the next clear instead of wrapping.
TEST_F(Clear, PointsSaturateAtTheLargestScore) {
  constexpr int kMax = std::numeric_limits<int>::max();
  engine::PlayerPrefs::DeleteAll();
  auto* score = world.CreateGameObject("scoreManager")->AddComponent<ScoreManagerScript>();
  BuildSquare();
  for (const int start : {kMax - 21, kMax - 5, kMax}) {
    score->InitScore(start);
    PlaceAll(SquareRow(5));
    Drop(1);
    RunClear();
    EXPECT_EQ(score->Score(), kMax) << start;
    EXPECT_EQ(board->LastClearPoints(), 22) << start;
  }
}

}  // namespace
