/*
 * Runs the piece pool against a real ShapeFactory with a small square catalogue, in which one
 * shape has no cells and so cannot be built. The fixture creates the factory and its catalogue
 * before the pool, and never hands one to the other. Pieces are requested by tag or name, and the
 * pool's child objects then show what was built and in which order, while a log listener collects
 * the failures. The later tests cover the random turning of pieces and the helpers that read a
 * piece's component, both of which depend on the board kind.
 */
#include "game/pieces/PoolManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "game/board/GridManagerScript.h"
#include "game/input/InputShapScript.h"
#include "game/pieces/ShapeAssets.h"
#include "game/pieces/ShapeFactory.h"
#include "game/pieces/ShapeUtil.h"
#include "platform/headless/HeadlessLoop.h"

using Vantile::ShapeUtil;
using Vantile::Vector2Int;
using Vantile::Shapes::ShapeAssets;
using Vantile::Shapes::ShapeData;
using Vantile::Shapes::ShapeFactory;
using Cells = std::vector<Vector2Int>;

namespace {

// Fills in only the name, the tag and the cells. The other fields keep their defaults, so no entry
// made here asks for a turning piece.
ShapeData Entry(std::string name, std::string tag, Cells cells) {
  ShapeData d;
  d.shapeName = std::move(name);
  d.shapeTag = std::move(tag);
  d.shapeCellStructure = std::move(cells);
  return d;
}

class PoolManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    // The listener captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    logId = engine::Log::AddListener(
        [this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    factory = world.CreateGameObject("factory")->AddComponent<ShapeFactory>();
    auto assets = std::make_shared<ShapeAssets>();
    assets->rootPrefab = [](engine::World& w, engine::Transform* parent) {
      auto* o = w.CreateGameObject("root", parent);
      o->AddComponent<InputShapScript>();
      return o;
    };
    assets->cellPrefab = [](engine::World& w, engine::Transform* parent) {
      return w.CreateGameObject("cell", parent);
    };
    // The order matters: a forced next shape is expected to be the first entry. The last entry has
    // an empty cell list, which makes every attempt to build it fail. No hex catalogue is set at
    // all.
    assets->shapeData = {Entry("Single", "BlockSingle", {{0, 0}}),
                         Entry("Line2", "BlockLine2", {{0, 0}, {1, 0}}),
                         Entry("Hollow", "BlockHollow", {})};
    factory->squareShapesAssets = assets;
    pool = world.CreateGameObject("pool")->AddComponent<PoolManager>();
  }
  void TearDown() override {
    engine::Log::RemoveListener(logId);
    engine::Log::SetEchoToStderr(true);
  }

  // Lists the pool's children in the order they were built. Pieces that were handed out stay
  // children of the pool, so the count tells how many were ever built, not how many are still
  // waiting.
  std::vector<engine::GameObject*> PoolChildren() const {
    std::vector<engine::GameObject*> out;
    for (auto* t : pool->transform().children()) out.push_back(&t->gameObject());
    return out;
  }
  // Counts the lines that contain the text anywhere, so a prefix added by the logger does not
  // matter.
  int Logged(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l.find(line) != std::string::npos ? 1 : 0;
    return n;
  }

  engine::World world;
  ShapeFactory* factory = nullptr;
  PoolManager* pool = nullptr;
  std::vector<std::string> lines;
  int logId = 0;
};

}  // namespace

TEST_F(PoolManagerTest, InstanceIsSetOnCreation) { EXPECT_EQ(PoolManager::Instance(), pool); }

TEST_F(PoolManagerTest, EmptyListIsRefilledWithThreeAndHandedOutFirstInFirstOut) {
  // The first request finds no copies, builds three and hands out the oldest. Only that one is
  // switched on; the two spares stay inactive until their turn.
  engine::GameObject* first = pool->GetObjectFromPool("BlockLine2", false);
  auto built = PoolChildren();
  ASSERT_EQ(built.size(), 3u);
  EXPECT_EQ(first, built[0]);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_FALSE(built[1]->activeSelf());
  EXPECT_FALSE(built[2]->activeSelf());
  EXPECT_EQ(first->tag(), "BlockLine2");

  EXPECT_EQ(pool->GetObjectFromPool("BlockLine2", false), built[1]);
  EXPECT_EQ(pool->GetObjectFromPool("BlockLine2", false), built[2]);
  // Handing out the last spare does not refill the list; that waits for the next request.
  EXPECT_EQ(PoolChildren().size(), 3u);
  // The fourth request finds the list empty and builds three more.
  engine::GameObject* fourth = pool->GetObjectFromPool("BlockLine2", false);
  built = PoolChildren();
  ASSERT_EQ(built.size(), 6u);
  // Index 3 is the first piece of the second batch, which follows the three pieces of the first.
  EXPECT_EQ(fourth, built[3]);
}

TEST_F(PoolManagerTest, InitPoolAddsCopiesOfEveryShapeAndLogsShapesThatCannotBeBuilt) {
  pool->InitPool(1);
  auto built = PoolChildren();
  // One copy of each of three shapes is asked for, but the one without cells fails, leaving two
  // pieces and one log line. The failure does not stop the rest of the pool from being filled.
  ASSERT_EQ(built.size(), 2u);
  EXPECT_EQ(built[0]->tag(), "BlockSingle");
  EXPECT_EQ(built[1]->tag(), "BlockLine2");
  for (auto* piece : built) EXPECT_FALSE(piece->activeSelf());
  EXPECT_EQ(Logged("Could not add shape to pool: BlockHollow"), 1);

  // A ready copy is handed out without building more.
  EXPECT_EQ(pool->GetObjectFromPool("BlockSingle", false), built[0]);
  EXPECT_EQ(PoolChildren().size(), 2u);
}

TEST_F(PoolManagerTest, ShapeThatCannotBeBuiltGivesNoPiece) {
  EXPECT_EQ(pool->GetObjectFromPool("BlockHollow", false), nullptr);
  // The refill tries three copies and each failed attempt logs its own line, hence 3 here against
  // 1 for InitPool(1).
  EXPECT_EQ(Logged("Could not add shape to pool: BlockHollow"), 3);
  EXPECT_EQ(pool->GetShapeNamed("NoSuchName", false), nullptr);
  EXPECT_EQ(pool->GetShapeNamed("Line2", false)->tag(), "BlockLine2");
}

TEST_F(PoolManagerTest, NextShapeForcedToTheSingleCell) {
  engine::GameObject* piece = pool->GetNextShape(true, false);
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->tag(), "BlockSingle");
  EXPECT_EQ(pool->InstantiateShapeTagged("BlockLine2")->tag(), "BlockLine2");
}

TEST_F(PoolManagerTest, PoolsOfBothBoardsShareOneMap) {
  pool->GetObjectFromPool("BlockSingle", false);
  GridManagerScript::SetIsHexGrid(true);  // no hex catalogue: nothing can be built
  EXPECT_EQ(pool->GetObjectFromPool("HexSingle", false), nullptr);
  // The first request built three square copies and handed out index 0, so index 1 is next.
  // Getting it back shows that switching the board kind there and back neither emptied nor rebuilt
  // the list.
  GridManagerScript::SetIsHexGrid(false);
  // The square copies made earlier are still there.
  EXPECT_EQ(pool->GetObjectFromPool("BlockSingle", false), PoolChildren()[1]);
}

// Random orientation: a piece that may not turn is never turned and draws nothing, so the random
// sequence goes on exactly as if the deal had not happened.
TEST_F(PoolManagerTest, RandomRotationLeavesFixedPiecesAndTheRandomSequenceAlone) {
  engine::Random::Seed(99);
  // The first number after seeding is the reference. Seeding again with the same value rewinds the
  // sequence, so a single draw made while dealing would bring up the second number below.
  const int expected = engine::Random::Range(0, 1 << 30);
  engine::Random::Seed(99);
  engine::GameObject* piece = pool->GetObjectFromPool("BlockLine2", true);
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(engine::Random::Range(0, 1 << 30), expected);
}

TEST_F(PoolManagerTest, SymmetricalPiecesTurnAtMostOnce) {
  const Cells lying{{0, 0}, {1, 0}};
  // The expected cells come from the same rotation helper, so this test checks how many turns are
  // made, not the direction of a turn.
  const Cells upright = ShapeUtil::RotateClockwise90Degrees(lying, 1);
  std::set<Cells> seen;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    engine::Random::Seed(seed);
    auto* piece = world.CreateGameObject("piece")->AddComponent<InputShapScript>();
    piece->shapeCellStructure = lying;
    piece->isRotatable = true;
    piece->isSymmetrical = true;
    ShapeUtil::RotateShapeRandomly(&piece->gameObject());
    // The cells are read after two frames have run, so a turn has to be complete by then.
    platform::HeadlessLoop(world).RunFrames(2);
    const Cells now = piece->shapeCellStructure;
    EXPECT_TRUE(now == lying || now == upright) << "seed " << seed;
    seen.insert(now);
  }
  // Both positions must turn up over the 40 seeds. A piece that never turned would pass the check
  // inside the loop but leave only one entry in the set.
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(PoolManagerTest, PieceHelpersReadThePieceComponentOfTheBoardKind) {
  auto* piece = world.CreateGameObject("piece")->AddComponent<InputShapScript>();
  piece->isRotatable = true;
  piece->SetShapePositionIndex(2);
  EXPECT_TRUE(ShapeUtil::ShapeIsRotatable(&piece->gameObject()));
  EXPECT_EQ(ShapeUtil::GetShapeIndex(&piece->gameObject()), 2);
  EXPECT_FALSE(ShapeUtil::ShapeIsRotatable(nullptr));
  EXPECT_EQ(ShapeUtil::GetShapeIndex(nullptr), -1);
  GridManagerScript::SetIsHexGrid(true);
  // On a hex board the helpers look for the hex piece component. This object has only the square
  // one, so the answers are the same as for a null object, although it is rotatable and has index
  // 2.
  EXPECT_FALSE(ShapeUtil::ShapeIsRotatable(&piece->gameObject()));
  EXPECT_EQ(ShapeUtil::GetShapeIndex(&piece->gameObject()), -1);
  // No hex piece to turn: logged, and the caller still hears that the turn is over.
  bool ended = false;
  ShapeUtil::RotateShapeClockwise(&piece->gameObject(), [&] { ended = true; });
  EXPECT_TRUE(ended);
}
