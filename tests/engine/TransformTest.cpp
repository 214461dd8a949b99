/*
 * Checks how transforms combine along the parent chain and how the tree of objects is ordered and
 * searched. The fixture makes named objects in a World and hands out their transforms, which the
 * tests place under each other. Local values are set directly as fields, while world values are
 * read and written through methods that take the parents into account.
 */
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include "engine/World.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct TransformFixture : ::testing::Test {
  World world;
  Transform& Make(const char* name, Transform* parent = nullptr) {
    return world.CreateGameObject(name, parent)->transform();
  }
};

}  // namespace

TEST_F(TransformFixture, WorldPointsCombineParentTranslationRotationAndScale) {
  Transform& board = Make("board");
  board.localPosition = {10, 0, 0};
  board.localEulerAngles = {0, 0, 90};
  board.localScale = {2, 2, 1};
  Transform& cell = Make("cell", &board);
  cell.localPosition = {1, 0, 0};
  // (1,0) scaled by 2 -> (2,0), turned 90 degrees counter-clockwise -> (0,2), moved -> (10,2).
  ExpectNear(cell.position(), {10, 2, 0});
  EXPECT_FLOAT_EQ(cell.rotationZ(), 90);
  ExpectNear(cell.lossyScale(), {2, 2, 1});
  struct Case { Vec3 local; };
  for (Case c : {Case{{0, 0, 0}}, Case{{1, 1, 0}}, Case{{-3, 0.5f, 2}}}) {
    Vec3 w = cell.TransformPoint(c.local);
    // The way back must undo scale, turn and translation in the reverse order, so a round trip has
    // to return the local point.
    ExpectNear(cell.InverseTransformPoint(w), c.local);
  }
  cell.SetPosition({4, 4, 0});
  ExpectNear(cell.position(), {4, 4, 0});
  // World to local undoes the parent step by step: (4,4) - (10,0) = (-6,4), turned back by 90
  // degrees gives (4,6), divided by 2 gives (2,3).
  ExpectNear(cell.localPosition, {2, 3, 0});
  cell.SetRotationZ(45);
  // The world angle is 45 and the parent already gives 90, so 45 - 90 = -45 remains.
  EXPECT_FLOAT_EQ(cell.localEulerAngles.z, -45);
}

TEST_F(TransformFixture, ReparentingKeepsTheWorldPlaceOrTheLocalValues) {
  Transform& a = Make("a");
  a.localPosition = {5, 5, 0};
  a.localEulerAngles = {0, 0, 90};
  a.localScale = {2, 2, 1};
  Transform& piece = Make("piece");
  piece.localPosition = {7, 5, 0};
  piece.localEulerAngles = {0, 0, 30};

  piece.SetParent(&a, true);
  ExpectNear(piece.position(), {7, 5, 0});
  EXPECT_NEAR(piece.rotationZ(), 30, 1e-4f);
  ExpectNear(piece.lossyScale(), {1, 1, 1});
  // (7,5) - (5,5) = (2,0), turned back by 90 degrees gives (0,-2), divided by the scale 2 gives
  // (0,-1). The local scale halves to cancel the parent's 2.
  ExpectNear(piece.localPosition, {0, -1, 0});
  ExpectNear(piece.localScale, {0.5f, 0.5f, 1});

  piece.SetParent(nullptr, true);
  ExpectNear(piece.position(), {7, 5, 0});
  ExpectNear(piece.localScale, {1, 1, 1});

  piece.SetParent(&a, false);  // the local values stay; the world place moves with the parent
  ExpectNear(piece.localPosition, {7, 5, 0});
  ExpectNear(piece.position(), a.TransformPoint({7, 5, 0}));
}

TEST_F(TransformFixture, SiblingOrderAndLookups) {
  Transform& root = Make("root");
  Transform& a = Make("a", &root);
  Transform& b = Make("b", &root);
  Transform& c = Make("c", &root);
  EXPECT_EQ(b.GetSiblingIndex(), 1);
  a.SetAsLastSibling();
  // The order is now b, c, a; moving c to the front below makes it c, b, a.
  EXPECT_EQ(root.GetChild(0), &b);
  EXPECT_EQ(root.GetChild(2), &a);
  c.SetSiblingIndex(-5);  // clamped to the front
  EXPECT_EQ(root.GetChild(0), &c);
  EXPECT_EQ(root.GetChild(3), nullptr);
  EXPECT_EQ(root.GetChild(-1), nullptr);
  EXPECT_EQ(root.Find("b"), &b);
  EXPECT_EQ(root.Find("nope"), nullptr);
  EXPECT_TRUE(b.IsChildOf(root));
  EXPECT_FALSE(root.IsChildOf(b));
  // A parent cannot be moved under its own child.
  root.SetParent(&b);
  EXPECT_EQ(root.parent(), nullptr);
  b.SetParent(nullptr);
  EXPECT_EQ(root.childCount(), 2);
  EXPECT_EQ(b.GetSiblingIndex(), 0);
}

TEST_F(TransformFixture, ComponentLookupsFollowTheTree) {
  class Cell : public Component {};
  GameObject* board = world.CreateGameObject("board");
  GameObject* row = world.CreateGameObject("row", &board->transform());
  GameObject* hidden = world.CreateGameObject("hidden", &row->transform());
  hidden->SetActive(false);
  auto* a = row->AddComponent<Cell>();
  auto* b = hidden->AddComponent<Cell>();
  // The search downwards skips the inactive object unless true is passed; the search upwards below
  // starts at the object itself and finds its component although it is inactive.
  EXPECT_EQ(board->GetComponentInChildren<Cell>(), a);
  EXPECT_EQ(board->GetComponentsInChildren<Cell>().size(), 1u);
  EXPECT_EQ(board->GetComponentsInChildren<Cell>(true).size(), 2u);
  EXPECT_EQ(hidden->GetComponentInParent<Cell>(), b);
  EXPECT_EQ(world.FindObjectsOfType<Cell>().size(), 1u);
  EXPECT_EQ(world.FindObjectsOfType<Cell>(true).size(), 2u);
}
