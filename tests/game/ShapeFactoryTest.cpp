/*
 * Checks how ShapeFactory answers questions about its catalogue and builds pieces from it. The
 * fixture gives the factory a square and a hex catalogue with small templates, and the global
 * board mode decides which of the two a call uses. A build looks up an entry by its tag, makes a
 * root from the root template and adds one child per cell, placed by the cell position functions
 * that are also tested on their own. The last test repeats the build for each entry of the shape
 * files that ship with the game.
 */
#include "game/pieces/ShapeFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/board/GridManagerScript.h"
#include "game/board/ShapeScript.h"
#include "game/input/HexaInputShapeScript.h"
#include "game/input/InputShapScript.h"
#include "game/pieces/ShapeAssets.h"
#include "game/pieces/ShapeCatalogue.h"

using Vantile::Vector2Int;
using Vantile::Shapes::ShapeAssets;
using Vantile::Shapes::ShapeCatalogue;
using Vantile::Shapes::ShapeData;
using Vantile::Shapes::ShapeFactory;
using Vantile::Shapes::ShapeType;

namespace {

// The centre is the point of the structure that ends up at the piece's own origin. With the
// default (0, 0) that is the structure's cell (0, 0).
ShapeData Entry(std::string name, std::string tag, std::vector<Vector2Int> cells,
                engine::Vec2 center = {0, 0}) {
  ShapeData d;
  d.shapeName = std::move(name);
  d.shapeTag = std::move(tag);
  d.shapeCellStructure = std::move(cells);
  d.shapeCenter = center;
  return d;
}

engine::World::Builder SquareRoot() {
  return [](engine::World& w, engine::Transform* parent) {
    auto* o = w.CreateGameObject("root", parent);
    o->AddComponent<InputShapScript>();
    o->AddComponent<engine::BoxCollider2D>();
    return o;
  };
}
// Differs from the square root only in its piece component. One test puts it into a square
// catalogue on purpose, to get a template of the wrong kind.
engine::World::Builder HexRoot() {
  return [](engine::World& w, engine::Transform* parent) {
    auto* o = w.CreateGameObject("root", parent);
    o->AddComponent<HexaInputShapeScript>();
    o->AddComponent<engine::BoxCollider2D>();
    return o;
  };
}
// The template has no collider, so a collider found on a finished cell was added by the factory.
engine::World::Builder Cell() {
  return [](engine::World& w, engine::Transform* parent) {
    auto* o = w.CreateGameObject("cell", parent);
    o->AddComponent<engine::SpriteRenderer>();
    o->AddComponent<Vantile::ShapeScript>();
    return o;
  };
}

// Makes a catalogue whose root template matches its type. The settings are chosen to be visible in
// the results: a distance of 2 doubles each offset, and the unequal x and y scales would reveal
// swapped axes.
std::shared_ptr<ShapeAssets> Assets(ShapeType type, std::vector<ShapeData> entries) {
  auto a = std::make_shared<ShapeAssets>();
  a->shapesType = type;
  a->rootPrefab = type == ShapeType::Hex ? HexRoot() : SquareRoot();
  a->cellPrefab = Cell();
  a->shapeData = std::move(entries);
  a->settings.distanceBetweenCells = 2;
  a->settings.cellScale = {0.9f, 0.8f, 1};
  a->settings.triggerCellColliderSize = 0.25f;
  return a;
}

// The environment variable wins over the path compiled in. An empty value counts as unset, and the
// null test has to come first because the second test reads through the pointer.
std::filesystem::path AssetsDir() {
  if (const char* env = std::getenv("VANTILE_ASSETS"); env != nullptr && *env != '\0') return env;
  return VANTILE_SOURCE_ASSETS;
}

class ShapeFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    factory = world.CreateGameObject("factory")->AddComponent<ShapeFactory>();
    // The name Bend appears twice with different tags, to show which entry a lookup by name picks.
    // Hollow has no cells, so it can be listed and drawn but not built.
    factory->squareShapesAssets = Assets(
        ShapeType::Square,
        {Entry("Single", "BlockSingle", {{0, 0}}),
         Entry("Bend", "BlockBend", {{0, 0}, {1, 0}, {1, 1}}, {0.5f, 0.5f}),
         Entry("Bend", "BlockBendAgain", {{0, 0}, {0, 1}}, {0, 0.5f}),
         Entry("Hollow", "BlockHollow", {})});
    factory->hexShapesAssets =
        Assets(ShapeType::Hex, {Entry("HexOne", "HexSingle", {{0, 0}}),
                                Entry("HexPair", "HexPair", {{0, 0}, {0, 1}}, {0.25f, 0.5f})});
  }
  void TearDown() override { engine::Log::SetEchoToStderr(true); }

  engine::World world;
  ShapeFactory* factory = nullptr;
};

void ExpectNear(engine::Vec2 got, engine::Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-6f);
  EXPECT_NEAR(got.y, want.y, 1e-6f);
}

}  // namespace

TEST(ShapeFactoryCellPosTest, SquareRowsGoDownAndHexRowsGoUpAndRight) {
  // x is (1 - 0.5) * 1 = 0.5 and y is -(2 - 0.5) * 1 = -1.5. The sign flip of y is what makes the
  // rows go down.
  ExpectNear(ShapeFactory::GetLocalSpaceSquareCellPos({1, 2}, {0.5f, 0.5f}, 1), {0.5f, -1.5f});
  ExpectNear(ShapeFactory::GetLocalSpaceSquareCellPos({2, 0}, {1, 0}, 2.5f), {2.5f, 0});
  // Each hex row shifts its cells half a cell to the right and rises by 0.8660254 of the cell
  // distance, so cell (0, 1) lands at (0.5, 0.8660254).
  ExpectNear(ShapeFactory::GetLocalSpaceHexCellPos({0, 1}, {0, 0}, 1), {0.5f, 0.8660254f});
  // x is (1 + 0.5 - 0.75) * 2 = 1.5 and y is (1 - 0.5) * 2 * 0.8660254 = 0.8660254. The centre's x
  // is therefore measured after the row shift, while its y counts in rows.
  ExpectNear(ShapeFactory::GetLocalSpaceHexCellPos({1, 1}, {0.75f, 0.5f}, 2),
             {1.5f, 0.8660254f});
}

TEST_F(ShapeFactoryTest, InstanceIsSetOnCreation) { EXPECT_EQ(ShapeFactory::Instance(), factory); }

TEST_F(ShapeFactoryTest, CatalogueQueriesFollowTheBoardMode) {
  EXPECT_EQ(factory->GetShapeTags(),
            (std::vector<std::string>{"BlockSingle", "BlockBend", "BlockBendAgain", "BlockHollow"}));
  EXPECT_EQ(factory->GetSinglePieceShapeName(), "Single");
  // A repeated name finds its first entry.
  EXPECT_EQ(factory->GetShapeTagByName("Bend"), "BlockBend");
  // Names are case sensitive, and an unknown one gives no value rather than an empty tag.
  EXPECT_EQ(factory->GetShapeTagByName("bend"), std::nullopt);
  // Only the presence of the name in the current catalogue counts. Hollow passes although building
  // it gives no piece, so a true answer does not promise one.
  EXPECT_TRUE(factory->CanCreateShapeNamed("Hollow"));
  EXPECT_FALSE(factory->CanCreateShapeNamed("HexPair"));

  // Switching the mode is enough: the same factory answers from the other catalogue without being
  // set up again.
  GridManagerScript::SetIsHexGrid(true);
  EXPECT_EQ(factory->GetShapeTags(), (std::vector<std::string>{"HexSingle", "HexPair"}));
  EXPECT_EQ(factory->GetSinglePieceShapeName(), "HexOne");
  EXPECT_EQ(factory->GetShapeTagByName("HexPair"), "HexPair");
  EXPECT_FALSE(factory->CanCreateShapeNamed("Bend"));
  EXPECT_EQ(factory->ShapesData().size(), 2u);
}

TEST_F(ShapeFactoryTest, NextShapeTagIsEntryZeroWhenForcedAndAnyEntryOtherwise) {
  // A fixed seed makes the 200 draws repeatable, so the check that each entry turns up cannot fail
  // now and then by chance.
  engine::Random::Seed(1234);
  std::set<std::string> drawn;
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(factory->GetNextShapeTag(true), "BlockSingle");
    drawn.insert(factory->GetNextShapeTag(false));
  }
  EXPECT_EQ(drawn.size(), 4u);  // every entry, the single cell included

  // With a single entry the random choice has just one possible result, which must not run past
  // the end of the list.
  factory->squareShapesAssets = Assets(ShapeType::Square, {Entry("Only", "OnlyTag", {{0, 0}})});
  for (int i = 0; i < 20; ++i) EXPECT_EQ(factory->GetNextShapeTag(false), "OnlyTag");
}

TEST_F(ShapeFactoryTest, EmptyOrMissingCatalogueGivesNothingAndSaysSo) {
  factory->squareShapesAssets = Assets(ShapeType::Square, {});
  // Two different cases follow: a catalogue that exists but has no entries, and then no catalogue
  // at all. The four calls together must log exactly three errors, and none of them may crash.
  const int errors = engine::Log::ErrorCount();
  EXPECT_EQ(factory->GetNextShapeTag(true), "");
  EXPECT_EQ(factory->GetSinglePieceShapeName(), "");
  factory->squareShapesAssets.reset();
  EXPECT_EQ(factory->InstantiateShapeByTag("BlockSingle"), nullptr);
  EXPECT_TRUE(factory->GetShapeTags().empty());
  EXPECT_EQ(engine::Log::ErrorCount(), errors + 3);
}

TEST_F(ShapeFactoryTest, BuildsANamedTaggedPieceWithLaidOutCells) {
  engine::GameObject* piece = factory->InstantiateShapeByTag("BlockBend");
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->name(), "Bend");
  EXPECT_EQ(piece->tag(), "BlockBend");
  ASSERT_NE(piece->GetComponent<InputShapScript>(), nullptr);
  ASSERT_EQ(piece->transform().childCount(), 3);
  // For the last cell, (1, 1), this is ((1 - 0.5) * 2, -(1 - 0.5) * 2) = (1, -1).
  const engine::Vec2 want[] = {{-1, 1}, {1, 1}, {1, -1}};  // ((x - 0.5) * 2, -(y - 0.5) * 2)
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& cell = piece->transform().GetChild(i)->gameObject();
    // Children are named by their index and keep the order of the structure's cells, so child i
    // can be compared with want[i].
    EXPECT_EQ(cell.name(), std::to_string(i));
    EXPECT_NEAR(cell.transform().localPosition.x, want[i].x, 1e-6f);
    EXPECT_NEAR(cell.transform().localPosition.y, want[i].y, 1e-6f);
    EXPECT_EQ(cell.transform().localPosition.z, 0);
    EXPECT_EQ(cell.transform().localScale.x, 0.9f);
    EXPECT_EQ(cell.transform().localScale.y, 0.8f);
    EXPECT_NE(cell.GetComponent<Vantile::ShapeScript>(), nullptr);
    auto* trigger = cell.GetComponent<engine::BoxCollider2D>();
    // Only the first cell carries the trigger collider, sized by the setting in both directions.
    // The others must have none.
    if (i == 0) {
      ASSERT_NE(trigger, nullptr);
      EXPECT_TRUE(trigger->isTrigger);
      EXPECT_EQ(trigger->size.x, 0.25f);
      EXPECT_EQ(trigger->size.y, 0.25f);
    } else {
      EXPECT_EQ(trigger, nullptr);
    }
  }
}

TEST_F(ShapeFactoryTest, HexPiecesUseTheHexCatalogueAndLayout) {
  GridManagerScript::SetIsHexGrid(true);
  engine::GameObject* piece = factory->InstantiateShapeByTag("HexPair");
  ASSERT_NE(piece, nullptr);
  EXPECT_NE(piece->GetComponent<HexaInputShapeScript>(), nullptr);
  ASSERT_EQ(piece->transform().childCount(), 2);
  const auto& second = piece->transform().GetChild(1)->localPosition;
  // Cell (0, 1) is shifted by half a cell for its row, the centre's 0.25 is taken off, and the
  // distance of 2 scales the rest, giving 0.5.
  EXPECT_NEAR(second.x, (0.5f - 0.25f) * 2, 1e-6f);
  EXPECT_NEAR(second.y, 2 * 0.8660254f * 0.5f, 1e-6f);
  EXPECT_EQ(factory->InstantiateShapeByTag("BlockBend"), nullptr);  // not in this catalogue
}

TEST_F(ShapeFactoryTest, NoPieceForAnEntryWithoutCellsOrATemplateWithoutThePieceComponent) {
  EXPECT_EQ(factory->InstantiateShapeByTag("BlockHollow"), nullptr);
  EXPECT_EQ(factory->InstantiateShapeByTag("NoSuchTag"), nullptr);

  auto wrong = Assets(ShapeType::Square, {Entry("Single", "BlockSingle", {{0, 0}})});
  // The entry itself is fine here; only the root lacks the square piece component, so the build
  // has to give up after finding its shape.
  wrong->rootPrefab = HexRoot();
  factory->squareShapesAssets = wrong;
  // Counted after the two failed builds above, so that only the wrong template's single error is
  // measured.
  const int errors = engine::Log::ErrorCount();
  EXPECT_EQ(factory->InstantiateShapeByTag("BlockSingle"), nullptr);
  EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
}

TEST_F(ShapeFactoryTest, EveryShippedShapeBuilds) {
  for (const auto& [type, file] : {std::pair{ShapeType::Square, "SquareShapes.json"},
                                  std::pair{ShapeType::Hex, "HexShapes.json"}}) {
    // Asserting on the loaded value comes before any use of it, and the file name in the message
    // tells which of the two catalogues failed.
    auto loaded = ShapeCatalogue::LoadAssetsFile(AssetsDir() / "Shapes" / file, type);
    ASSERT_TRUE(loaded.has_value()) << file;
    auto assets = std::make_shared<ShapeAssets>(*loaded);
    // The templates are set here, so the test exercises the shipped shape data with the same
    // simple roots and cells as the other tests.
    assets->rootPrefab = type == ShapeType::Hex ? HexRoot() : SquareRoot();
    assets->cellPrefab = Cell();
    // The mode has to match the catalogue being tested, or the tags would be looked up in the
    // other one.
    GridManagerScript::SetIsHexGrid(type == ShapeType::Hex);
    (type == ShapeType::Hex ? factory->hexShapesAssets : factory->squareShapesAssets) = assets;
    for (const auto& entry : assets->shapeData) {
      engine::GameObject* piece = factory->InstantiateShapeByTag(entry.shapeTag);
      ASSERT_NE(piece, nullptr) << entry.shapeTag;
      // One child per listed cell: no cell may be dropped or added.
      EXPECT_EQ(piece->transform().childCount(),
                static_cast<int>(entry.shapeCellStructure.size()));
    }
  }
}
