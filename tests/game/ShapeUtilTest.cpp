/*
 * Checks the geometry of shapes given as lists of integer cells: turning, centring, comparing,
 * counting orientations and testing whether the cells hang together. The same pairs are read in
 * two ways, as plain columns and rows on a square grid and as axial coordinates on a hex grid,
 * where each row up shifts a cell half a width to the right. Tables of cases feed the
 * parameterised suites, and single tests cover the rest. The tests share only constant cells, so
 * they can run in any order.
 */
#include "game/pieces/ShapeUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

using Vantile::ShapeUtil;
using Vantile::Vector2Int;
using Vantile::Vector3Int;
using Vantile::Shapes::ShapeType;
using Cells = std::vector<Vector2Int>;

namespace {

// The label is also used as the test's name, so it must be unique in its table and hold only
// letters, digits and underscores. `expected` is compared as a list, so a turn must also keep the
// order of the cells.
struct QuarterTurnCase {
  const char* label;
  Cells input;
  int rotations;
  Cells expected;
};

// Keeps test names readable in the test list.
void PrintTo(const QuarterTurnCase& c, std::ostream* os) { *os << c.label; }

class QuarterTurnTest : public testing::TestWithParam<QuarterTurnCase> {};

TEST_P(QuarterTurnTest, TurnsEveryCellAboutTheOrigin) {
  const auto& c = GetParam();
  // The copy is taken before the call, as comparing the input with itself afterwards could not
  // show a change.
  const Cells before = c.input;
  EXPECT_EQ(ShapeUtil::RotateClockwise90Degrees(c.input, c.rotations), c.expected);
  EXPECT_EQ(c.input, before) << "the input must never change";
}

const Cells kLCorner{{0, 0}, {1, 0}, {2, 0}, {0, 1}};

// One turn maps (x, y) to (-y, x), so the corner's (2, 0) becomes (0, 2) and its (0, 1) becomes
// (-1, 0). Counts repeat every four turns: five act as one and -1 acts as three. In C++ -1 % 4 is
// -1, so a remainder alone does not bring a negative count into range.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuarterTurnTest,
    testing::Values(
        QuarterTurnCase{"single_cell_stays", {{0, 0}}, 1, {{0, 0}}},
        QuarterTurnCase{"right_becomes_down", {{1, 0}}, 1, {{0, 1}}},
        QuarterTurnCase{"down_becomes_left", {{0, 1}}, 1, {{-1, 0}}},
        QuarterTurnCase{"zero_turns_copy", kLCorner, 0, kLCorner},
        QuarterTurnCase{"four_turns_identity", kLCorner, 4, kLCorner},
        QuarterTurnCase{"two_turns_half_turn", kLCorner, 2, {{0, 0}, {-1, 0}, {-2, 0}, {0, -1}}},
        QuarterTurnCase{"three_turns", kLCorner, 3, {{0, 0}, {0, -1}, {0, -2}, {1, 0}}},
        QuarterTurnCase{"five_turns_like_one", kLCorner, 5, {{0, 0}, {0, 1}, {0, 2}, {-1, 0}}},
        QuarterTurnCase{"minus_one_is_anticlockwise", kLCorner, -1,
                        {{0, 0}, {0, -1}, {0, -2}, {1, 0}}},
        QuarterTurnCase{"empty_stays_empty", {}, 1, {}}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(ShapeUtilTest, HalfTurnNegatesAndUndoesItself) {
  const Cells input{{2, -1}};
  EXPECT_EQ(ShapeUtil::RotateClockwise180Degrees(input), (Cells{{-2, 1}}));
  EXPECT_EQ(ShapeUtil::RotateClockwise180Degrees(ShapeUtil::RotateClockwise180Degrees(kLCorner)),
            kLCorner);
  // This compares lists and not just shapes, so both ways of making a half turn must also agree on
  // cell order.
  EXPECT_EQ(ShapeUtil::RotateClockwise180Degrees(kLCorner),
            ShapeUtil::RotateClockwise90Degrees(kLCorner, 2));
  EXPECT_TRUE(ShapeUtil::RotateClockwise180Degrees(Cells{}).empty());
}

TEST(ShapeUtilTest, HexCubeCoordinatesRoundTrip) {
  EXPECT_EQ(ShapeUtil::HexAxialCoordToCube({2, -1}), (Vector3Int{2, -1, -1}));
  EXPECT_EQ(ShapeUtil::HexCubeCoordToAxial({2, -1, -1}), (Vector2Int{2, -1}));
  for (const auto& cell : kLCorner) {
    const auto cube = ShapeUtil::HexAxialCoordToCube(cell);
    // The three cube coordinates sum to 0, as in 2 + (-1) + (-1), so one of them can be derived
    // from the other two and the way back loses nothing.
    EXPECT_EQ(cube.x + cube.y + cube.z, 0);
    EXPECT_EQ(ShapeUtil::HexCubeCoordToAxial(cube), cell);
  }
}

TEST(ShapeUtilTest, CentresAreBoundingBoxCentres) {
  // The corner spans x from 0 to 2 and y from 0 to 1, giving (1, 0.5). The average of its four
  // cells would be (0.75, 0.25), so the two ideas of a centre cannot be confused here.
  const auto square = ShapeUtil::FindSquareShapeCenter(kLCorner);
  EXPECT_FLOAT_EQ(square.x, 1.0f);
  EXPECT_FLOAT_EQ(square.y, 0.5f);
  // A hex cell one row up sits half a cell to the right.
  const auto hex = ShapeUtil::FindHexShapeCenter(Cells{{0, 0}, {0, 1}});
  EXPECT_FLOAT_EQ(hex.x, 0.25f);
  EXPECT_FLOAT_EQ(hex.y, 0.5f);
  // Across is x + y/2, so the cells lie at 0, 0 and 1.5. The y bounds stay in whole rows, without
  // the sqrt(3)/2 scale of the screen, and the bounds run between cell centres with no half-cell
  // margin.
  const auto bounds = ShapeUtil::FindHexShapeBounds(Cells{{0, 0}, {-1, 2}, {2, -1}});
  EXPECT_FLOAT_EQ(bounds.min.x, 0.0f);
  EXPECT_FLOAT_EQ(bounds.max.x, 1.5f);
  EXPECT_FLOAT_EQ(bounds.min.y, -1.0f);
  EXPECT_FLOAT_EQ(bounds.max.y, 2.0f);
}

// An empty list yields NaN and not (0, 0), so callers can tell it from a real centre. NaN is
// unequal even to itself, hence isnan.
TEST(ShapeUtilTest, EmptyStructureHasNoCentre) {
  const auto square = ShapeUtil::FindSquareShapeCenter(Cells{});
  const auto hex = ShapeUtil::FindHexShapeCenter(Cells{});
  EXPECT_TRUE(std::isnan(square.x) && std::isnan(square.y));
  EXPECT_TRUE(std::isnan(hex.x) && std::isnan(hex.y));
}

// Square counts follow from the two flags: 1 with quarter-turn symmetry, 2 with only half-turn
// symmetry, otherwise 4. Hex counts consider half turns alone, so they are 1 or 2.
struct SymmetryCase {
  const char* label;
  Cells cells;
  bool halfTurn;
  bool quarterTurn;
  int squareOrientations;
  int hexOrientations;
};

// Keeps test names readable in the test list.
void PrintTo(const SymmetryCase& c, std::ostream* os) { *os << c.label; }

class SymmetryTest : public testing::TestWithParam<SymmetryCase> {};

TEST_P(SymmetryTest, MatchesTheShapesLook) {
  const auto& c = GetParam();
  EXPECT_EQ(ShapeUtil::IsMappedOntoItselfByHalfTurn(c.cells), c.halfTurn);
  EXPECT_EQ(ShapeUtil::IsMappedOntoItselfByQuarterTurn(c.cells), c.quarterTurn);
  EXPECT_EQ(ShapeUtil::DistinctOrientations(c.cells, ShapeType::Square), c.squareOrientations);
  EXPECT_EQ(ShapeUtil::DistinctOrientations(c.cells, ShapeType::Hex), c.hexOrientations);
}

// Symmetry is judged apart from position. A turn about the origin moves the block of four to x =
// -1 and 0, yet it still counts as the same shape, and the plus is centred on (0, 1) and not on
// the origin.
INSTANTIATE_TEST_SUITE_P(
    Cases, SymmetryTest,
    testing::Values(
        SymmetryCase{"single", {{0, 0}}, true, true, 1, 1},
        SymmetryCase{"line_of_two", {{0, 0}, {1, 0}}, true, false, 2, 1},
        SymmetryCase{"block_of_four", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, true, true, 1, 1},
        SymmetryCase{"s_tetromino", {{0, 0}, {1, 0}, {-1, 1}, {0, 1}}, true, false, 2, 1},
        SymmetryCase{"t_tetromino", {{0, 0}, {1, 0}, {2, 0}, {1, 1}}, false, false, 4, 2},
        SymmetryCase{"small_corner", {{0, 0}, {1, 0}, {0, 1}}, false, false, 4, 2},
        SymmetryCase{"plus", {{0, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 2}}, true, true, 1, 1},
        SymmetryCase{"same_cells_other_order", {{1, 0}, {0, 0}}, true, false, 2, 1}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(ShapeUtilTest, SameShapeIgnoresPositionAndOrderButNotOrientation) {
  EXPECT_TRUE(ShapeUtil::SameShape(Cells{{0, 0}, {1, 0}}, Cells{{5, -3}, {4, -3}}));
  EXPECT_FALSE(ShapeUtil::SameShape(Cells{{0, 0}, {1, 0}}, Cells{{0, 0}, {0, 1}}));
  // Repeated cells count, so one cell and the same cell listed twice are different shapes.
  EXPECT_FALSE(ShapeUtil::SameShape(Cells{{0, 0}}, Cells{{0, 0}, {0, 0}}));
  // The smallest x and y are moved to 0, here by adding 1 to each x, and the cells are then sorted
  // by x before y. That puts (0, 1) ahead of (1, 0).
  EXPECT_EQ(ShapeUtil::Normalized(Cells{{0, 0}, {-1, 1}, {0, 1}}),
            (Cells{{0, 1}, {1, 0}, {1, 1}}));
}

TEST(ShapeUtilTest, DuplicateCellsAreFound) {
  EXPECT_FALSE(ShapeUtil::HasDuplicateCells(kLCorner));
  EXPECT_TRUE(ShapeUtil::HasDuplicateCells(Cells{{0, 0}, {1, 0}, {0, 0}}));
}

struct ConnectionCase {
  const char* label;
  Cells cells;
  bool square;
  bool hex;
};

// Keeps test names readable in the test list.
void PrintTo(const ConnectionCase& c, std::ostream* os) { *os << c.label; }

class ConnectionTest : public testing::TestWithParam<ConnectionCase> {};

TEST_P(ConnectionTest, FollowsTheNeighboursOfEachGrid) {
  const auto& c = GetParam();
  EXPECT_EQ(ShapeUtil::IsConnected(c.cells, ShapeType::Square), c.square);
  EXPECT_EQ(ShapeUtil::IsConnected(c.cells, ShapeType::Hex), c.hex);
}

// In joined_late the first two cells touch only through the third, so comparing neighbours in list
// order would fail. An empty list counts as not connected.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionTest,
    testing::Values(
        ConnectionCase{"single", {{0, 0}}, true, true},
        ConnectionCase{"row", {{0, 0}, {1, 0}, {2, 0}}, true, true},
        // (1, -1) is a hex neighbour (down and to the right) but only a square diagonal.
        ConnectionCase{"hex_down_right", {{0, 0}, {1, -1}}, false, true},
        // (1, 1) lies one and a half cells across on the hex grid: neighbours on neither.
        ConnectionCase{"diagonal_up", {{0, 0}, {1, 1}}, false, false},
        ConnectionCase{"gap", {{0, 0}, {2, 0}}, false, false},
        ConnectionCase{"joined_late", {{0, 0}, {2, 0}, {1, 0}}, true, true},
        ConnectionCase{"empty", {}, false, false}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(ShapeUtilTest, HexNeighboursAreOneCellAwayOnScreen) {
  // Screen position of axial (x, y): x + y/2 across, y * sqrt(3)/2 up.
  for (const auto& step : ShapeUtil::NeighbourOffsets(ShapeType::Hex)) {
    // For the step (1, -1) this gives 0.5 across and -0.866 up, a distance of 1. The step (1, 1)
    // would give 1.5 and 0.866, about 1.73, and so is no neighbour.
    const double across = step.x + 0.5 * step.y;
    const double up = 0.8660254 * step.y;
    EXPECT_NEAR(std::hypot(across, up), 1.0, 1e-6) << step.x << "," << step.y;
  }
  // The loop would also pass on an empty or short list, so the sizes are checked separately.
  EXPECT_EQ(ShapeUtil::NeighbourOffsets(ShapeType::Hex).size(), 6u);
  EXPECT_EQ(ShapeUtil::NeighbourOffsets(ShapeType::Square).size(), 4u);
}

}  // namespace
