// What the board says of itself while it plays something out: a line clear works whatever shows,
// the end fade, a revive, a block's pop and a block's removal move, and each comes to rest.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "engine/Tweens.h"
#include "game/base/IBusy.h"
#include "game/board/BoardFixture.h"
#include "game/board/GridManagerScript.h"

using namespace boardtest;
using Vantile::Busy;

namespace {

struct BoardBusyCase {
  std::string name;
  std::function<void(BoardFixture&)> start;
  Busy strongest;  // the strongest answer while it plays out
};
void PrintTo(const BoardBusyCase& c, std::ostream* os) { *os << c.name; }

class BoardBusy : public BoardFixture, public ::testing::WithParamInterface<BoardBusyCase> {
 protected:
  // The answers given in the frames until the board rests (or `maxFrames` ran).
  std::set<Busy> AnswersUntilRest(int maxFrames = 900) {
    std::set<Busy> seen{board->BusyNow()};
    for (int i = 0; i < maxFrames && board->BusyNow() != Busy::Resting; ++i) {
      loop.RunFrames(1);
      seen.insert(board->BusyNow());
    }
    return seen;
  }
};

TEST_P(BoardBusy, SaysSoUntilItEndsThenRests) {
  BuildSquare();
  ASSERT_EQ(board->BusyNow(), Busy::Resting) << "a board just built";
  GetParam().start(*this);
  const std::set<Busy> seen = AnswersUntilRest();
  EXPECT_EQ(*seen.rbegin(), GetParam().strongest);
  EXPECT_EQ(board->BusyNow(), Busy::Resting) << "it ends by itself";
}

INSTANTIATE_TEST_SUITE_P(
    Board, BoardBusy,
    ::testing::Values(
        BoardBusyCase{"line_clear",
                      [](BoardFixture& f) {
                        f.PlaceAll(BoardFixture::SquareRow(3));
                        f.board->ClearCompletedRowsColumns(10, {1, 2, 0});
                      },
                      Busy::Working},
        BoardBusyCase{"end_fade", [](BoardFixture& f) { f.board->FadeBoard({}); }, Busy::Moving},
        BoardBusyCase{"revive",
                      [](BoardFixture& f) {
                        for (int y = 5; y < 10; ++y)
                          for (int x = 0; x < 5; ++x) f.Place({x, y});
                        f.board->Revive();
                      },
                      Busy::Moving},
        BoardBusyCase{"block_pop",
                      [](BoardFixture& f) {
                        ShapeScript* block = f.Place({4, 4});
                        block->transform().localScale = {0, 0, 0};
                        engine::Tweens::DOScale(block->transform(), 1.0f, 0.4f);
                      },
                      Busy::Moving},
        BoardBusyCase{"block_removal",
                      [](BoardFixture& f) {
                        ShapeScript* block = f.Place({4, 4});
                        block->destroying = true;
                        engine::World* world = &f.world;
                        engine::Ref<ShapeScript> ref(block);
                        engine::Tweens::DOScale(block->transform(), 0.0f, 0.3f).OnComplete([world, ref] {
                          if (ShapeScript* live = ref.Get()) world->Destroy(&live->gameObject());
                        });
                      },
                      Busy::Moving}),
    [](const ::testing::TestParamInfo<BoardBusyCase>& c) { return c.param.name; });

TEST_F(BoardFixture, ABlockMarkedForRemovalKeepsTheBoardMovingUntilItIsGone) {
  BuildSquare();
  ShapeScript* block = Place({2, 2});
  block->destroying = true;  // as a clear marks it before its removal animation
  EXPECT_EQ(board->BusyNow(), Busy::Moving);
  world.Destroy(&block->gameObject());
  loop.RunFrames(1);
  EXPECT_EQ(board->BusyNow(), Busy::Resting);
}

}  // namespace
