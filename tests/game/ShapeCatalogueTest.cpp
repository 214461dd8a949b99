/*
 * Checks the shape catalogues in three groups: the real asset files, small JSON documents that are
 * each broken in one way, and the construction settings stored beside the entries. Real files are
 * loaded once per board kind and held to geometric rules computed from their cells. Broken
 * documents start from a valid one, are edited in memory, turned back into text and parsed. A
 * refusal yields an empty optional plus log lines, so a LogCapture has to exist before the call
 * whose messages a test wants to read.
 */
#include "game/pieces/ShapeCatalogue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <ostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "game/pieces/ShapeUtil.h"

using Vantile::ShapeUtil;
using Vantile::Vector2Int;
using Vantile::Shapes::ShapeCatalogue;
using Vantile::Shapes::ShapeData;
using Vantile::Shapes::ShapeType;
using Cells = std::vector<Vector2Int>;
using nlohmann::json;

namespace Vantile::Shapes {
// Board kinds read as words in the test list.
void PrintTo(ShapeType type, std::ostream* os) { *os << ShapeCatalogue::TypeName(type); }
}  // namespace Vantile::Shapes

namespace {

// Collects log lines while alive and keeps them off standard error.
class LogCapture {
 public:
  LogCapture() {
    engine::Log::SetEchoToStderr(false);
    // The callback holds `this`, which ties the object to its address; that is why copying is
    // deleted below. A copy's destructor would also remove the same listener id a second time.
    id_ = engine::Log::AddListener(
        [this](engine::LogLevel level, const std::string& line) { lines.emplace_back(level, line); });
  }
  ~LogCapture() {
    engine::Log::RemoveListener(id_);
    engine::Log::SetEchoToStderr(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Whether some line of that level contains every one of the given parts.
  bool Has(engine::LogLevel level, const std::vector<std::string>& parts) const {
    // All parts must occur in one and the same line. The file name in one message and the reason
    // in another do not count as a match.
    for (const auto& [lineLevel, line] : lines) {
      if (lineLevel != level) continue;
      bool all = true;
      for (const auto& part : parts) all = all && line.find(part) != std::string::npos;
      if (all) return true;
    }
    return false;
  }
  int Count(engine::LogLevel level) const {
    int n = 0;
    for (const auto& entry : lines) n += entry.first == level ? 1 : 0;
    return n;
  }
  std::string All() const {
    std::string text;
    for (const auto& entry : lines) text += entry.second + "\n";
    return text;
  }

  std::vector<std::pair<engine::LogLevel, std::string>> lines;

 private:
  int id_ = 0;
};

std::filesystem::path AssetsDir() {
  // A variable that is set but empty counts as unset; the folder fixed at build time is used then.
  if (const char* env = std::getenv("VANTILE_ASSETS"); env != nullptr && *env != '\0') return env;
  return VANTILE_SOURCE_ASSETS;
}

const char* const kSquareFile = "Shapes/SquareShapes.json";
const char* const kHexFile = "Shapes/HexShapes.json";

// A failed load turns into an empty list, over which a loop checks nothing. The tests that assert
// a non-empty list first are what keep such a failure from passing quietly.
std::vector<ShapeData> LoadReal(ShapeType type) {
  auto entries =
      ShapeCatalogue::LoadFile(AssetsDir() / (type == ShapeType::Hex ? kHexFile : kSquareFile), type);
  return entries ? *entries : std::vector<ShapeData>{};
}

// Every orientation the game's turns can give the entry, starting with the one as listed.
std::vector<Cells> ReachableOrientations(const ShapeData& entry, ShapeType type) {
  // Square pieces get three further quarter turns and hex pieces one half turn. Symmetrical square
  // pieces yield repeats, which is harmless because callers just look for some match.
  std::vector<Cells> result{entry.shapeCellStructure};
  if (!entry.isRotatable) return result;
  if (type == ShapeType::Hex) {
    result.push_back(ShapeUtil::RotateClockwise180Degrees(entry.shapeCellStructure));
  } else {
    for (int k = 1; k < 4; ++k) {
      result.push_back(ShapeUtil::RotateClockwise90Degrees(entry.shapeCellStructure, k));
    }
  }
  return result;
}

bool CanShow(const ShapeData& entry, ShapeType type, const Cells& shape) {
  for (const auto& orientation : ReachableOrientations(entry, type)) {
    // The match cannot depend on position: entries contain (0, 0) and a turn keeps it there, yet
    // wanted shapes such as the S below do not list that cell.
    if (ShapeUtil::SameShape(orientation, shape)) return true;
  }
  return false;
}

// --- The real catalogues ---------------------------------------------------------------------

class RealCatalogueTest : public testing::TestWithParam<ShapeType> {};

TEST_P(RealCatalogueTest, LoadsWithoutAnyComplaint) {
  LogCapture log;
  const auto entries = LoadReal(GetParam());
  EXPECT_FALSE(entries.empty());
  // LoadFile must be silent on success, informational lines included, unlike LoadAssetsFile, which
  // is expected to log a summary.
  EXPECT_TRUE(log.lines.empty()) << log.All();
}

TEST_P(RealCatalogueTest, EveryEntryKeepsTheRulesThePiecesRelyOn) {
  const ShapeType type = GetParam();
  const auto entries = LoadReal(type);
  ASSERT_FALSE(entries.empty());
  // Entry 0 has a fixed role, and Parse refuses a catalogue in which it is anything but one cell
  // at the origin.
  EXPECT_EQ(entries[0].shapeCellStructure, (Cells{{0, 0}})) << "entry 0 is the single cell";

  for (const auto& e : entries) {
    SCOPED_TRACE(e.shapeName);
    const auto& cells = e.shapeCellStructure;
    // Has to be an ASSERT, because cells[0] is read a few lines further down.
    ASSERT_FALSE(cells.empty());
    EXPECT_FALSE(e.shapeName.empty());
    EXPECT_FALSE(e.shapeTag.empty());
    // Turns go around (0, 0), so a piece whose cell 0 is there keeps its anchor cell in all
    // orientations.
    EXPECT_EQ(cells[0], (Vector2Int{0, 0}));
    EXPECT_FALSE(ShapeUtil::HasDuplicateCells(cells));
    EXPECT_TRUE(ShapeUtil::IsConnected(cells, type));

    // The stored centre is recomputed from the cells; on hex it includes the lean of the rows, so
    // it depends on the board kind.
    const auto center = ShapeUtil::FindShapeCenter(cells, type);
    EXPECT_NEAR(e.shapeCenter.x, center.x, 1e-6);
    EXPECT_NEAR(e.shapeCenter.y, center.y, 1e-6);

    // Square: the flag halves the orientations tried; hex pieces have no use for it.
    const bool expectedSymmetrical =
        type == ShapeType::Square && ShapeUtil::IsMappedOntoItselfByHalfTurn(cells);
    // A row of two carries true on the square board, since a half turn gives the same row. The
    // same cells in the hex catalogue must carry false.
    EXPECT_EQ(e.symmetrical, expectedSymmetrical);
    // A turn that changes nothing would only show a useless rotate button.
    EXPECT_EQ(e.isRotatable, ShapeUtil::DistinctOrientations(cells, type) > 1);
  }
}

TEST_P(RealCatalogueTest, NoEntryRepeatsTheShapeOfAnother) {
  const ShapeType type = GetParam();
  const auto entries = LoadReal(type);
  // Starting b at a + 1 visits each pair once and keeps an entry from being compared with itself.
  for (size_t a = 0; a < entries.size(); ++a) {
    for (size_t b = a + 1; b < entries.size(); ++b) {
      // Both directions are needed. A turnable lying pair can show a fixed upright one, while the
      // fixed one cannot show the lying pair.
      EXPECT_FALSE(CanShow(entries[a], type, entries[b].shapeCellStructure) ||
                   CanShow(entries[b], type, entries[a].shapeCellStructure))
          << entries[a].shapeName << " and " << entries[b].shapeName;
    }
  }
}

TEST_P(RealCatalogueTest, NamesAreUniqueSoSavedGamesRestoreTheRightPiece) {
  std::set<std::string> names;
  // insert().second is false for a name already present. Parsing merely warns about repeated
  // names, so this test is what holds the shipped files to the stricter rule.
  for (const auto& e : LoadReal(GetParam())) EXPECT_TRUE(names.insert(e.shapeName).second) << e.shapeName;
}

bool OnSquareBoard(Vector2Int c) { return c.x >= 0 && c.x < 10 && c.y >= 0 && c.y < 10; }
bool OnHexBoard(Vector2Int c) {
  // The two limits on x + y cut opposite corners off a 9 x 9 square, which leaves 61 cells.
  return c.x >= 0 && c.x <= 8 && c.y >= 0 && c.y <= 8 && c.x + c.y >= 4 && c.x + c.y <= 12;
}

// Board cell of a structure entry for an anchor: square shape y points down, the board's up.
Vector2Int BoardCell(Vector2Int anchor, Vector2Int cell, ShapeType type) {
  // For anchor (4, 4) and cell (0, 1) the hex board gives (4, 5) and the square board (4, 3).
  return type == ShapeType::Hex ? Vector2Int{anchor.x + cell.x, anchor.y + cell.y}
                                : Vector2Int{anchor.x + cell.x, anchor.y - cell.y};
}

TEST_P(RealCatalogueTest, EveryOrientationFitsAnEmptyBoard) {
  const ShapeType type = GetParam();
  for (const auto& e : LoadReal(type)) {
    for (const auto& cells : ReachableOrientations(e, type)) {
      bool fits = false;
      // Anchors 0 to 9 are tried for both kinds. On hex those past 8 simply fail, because cell (0,
      // 0) of the piece is then off the board.
      for (int x = 0; x < 10 && !fits; ++x) {
        for (int y = 0; y < 10 && !fits; ++y) {
          // Starts afresh for each anchor, since one cell off the board rules out just that
          // anchor.
          bool all = true;
          for (const auto& cell : cells) {
            const auto board = BoardCell({x, y}, cell, type);
            all = all && (type == ShapeType::Hex ? OnHexBoard(board) : OnSquareBoard(board));
          }
          fits = all;
        }
      }
      EXPECT_TRUE(fits) << e.shapeName;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, RealCatalogueTest,
                         testing::Values(ShapeType::Square, ShapeType::Hex),
                         [](const auto& p) {
                           // GoogleTest accepts letters, digits and underscores in these suffixes,
                           // so TypeName has to return a plain word.
                           return std::string(ShapeCatalogue::TypeName(p.param));
                         });

TEST(RealCataloguesTest, TagsAreUniqueAcrossBothBoards) {
  const auto square = LoadReal(ShapeType::Square);
  const auto hex = LoadReal(ShapeType::Hex);
  ASSERT_FALSE(square.empty());
  ASSERT_FALSE(hex.empty());
  // One set receives the tags of both boards, so a tag used once on each is caught as well as one
  // repeated within a board.
  std::set<std::string> tags;
  for (const auto& e : square) EXPECT_TRUE(tags.insert(e.shapeTag).second) << e.shapeTag;
  for (const auto& e : hex) EXPECT_TRUE(tags.insert(e.shapeTag).second) << e.shapeTag;
  LogCapture log;
  // The catalogue's own check must agree with the count by hand above, and must log nothing when
  // it passes.
  EXPECT_TRUE(ShapeCatalogue::ValidateUniqueTags(square, kSquareFile, hex, kHexFile));
  EXPECT_TRUE(log.lines.empty()) << log.All();
}

Cells Line(int length, Vector2Int step) {
  Cells cells;
  // Line(3, {1, 0}) gives (0, 0), (1, 0), (2, 0); a step of (0, 1) gives the column instead.
  for (int i = 0; i < length; ++i) cells.push_back({step.x * i, step.y * i});
  return cells;
}

TEST(RealCataloguesTest, SquareCatalogueDealsTheFamiliarPieces) {
  const auto entries = LoadReal(ShapeType::Square);
  // Cells are written with y pointing down, as in the square catalogue: the L is a column of three
  // with its foot at the bottom right.
  std::vector<std::pair<std::string, Cells>> wanted{
      {"single", {{0, 0}}},
      {"square 2x2", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
      {"square 3x3", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}},
      {"T", {{0, 0}, {1, 0}, {2, 0}, {1, 1}}},
      {"S", {{1, 0}, {2, 0}, {0, 1}, {1, 1}}},
      {"Z", {{0, 0}, {1, 0}, {1, 1}, {2, 1}}},
      {"L", {{0, 0}, {0, 1}, {0, 2}, {1, 2}}},
      {"J", {{1, 0}, {1, 1}, {1, 2}, {0, 2}}},
  };
  for (int n = 2; n <= 5; ++n) {
    // Rows and columns are looked up separately, so a rotatable row can satisfy both, but a row
    // that cannot turn needs a column entry beside it.
    wanted.emplace_back("row of " + std::to_string(n), Line(n, {1, 0}));
    wanted.emplace_back("column of " + std::to_string(n), Line(n, {0, 1}));
  }
  // Corners in all four orientations, small (2 + 2) and large (3 + 3).
  const Cells small{{0, 0}, {1, 0}, {0, 1}};
  const Cells large{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}};
  // Turn 0 is the shape as written. It makes no difference whether the catalogue holds one
  // turnable corner or four fixed ones, since CanShow follows the turns.
  for (int k = 0; k < 4; ++k) {
    wanted.emplace_back("small corner turn " + std::to_string(k),
                        ShapeUtil::RotateClockwise90Degrees(small, k));
    wanted.emplace_back("large corner turn " + std::to_string(k),
                        ShapeUtil::RotateClockwise90Degrees(large, k));
  }
  for (const auto& [label, shape] : wanted) {
    bool found = false;
    for (const auto& e : entries) found = found || CanShow(e, ShapeType::Square, shape);
    EXPECT_TRUE(found) << label;
  }
}

TEST(RealCataloguesTest, HexCatalogueDealsTheFamiliarPieces) {
  const auto entries = LoadReal(ShapeType::Hex);
  std::vector<std::pair<std::string, Cells>> wanted{
      {"single", {{0, 0}}},
      {"triangle up", {{0, 0}, {1, 0}, {0, 1}}},
      {"triangle down", {{0, 0}, {1, 0}, {1, -1}}},
      {"rhombus leaning right", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
      {"rhombus leaning left", {{0, 0}, {1, 0}, {-1, 1}, {0, 1}}},
      {"rhombus upright", {{0, 0}, {0, 1}, {-1, 1}, {-1, 2}}},
      {"flower", {{0, 0}, {1, 0}, {0, 1}, {-1, 1}, {-1, 0}, {0, -1}, {1, -1}}},
  };
  // Every bend of three cells (two neighbours of a middle cell, 120 degrees apart) in all six
  // directions: the catalogue holds three and the half turn gives the other three.
  const auto ring = ShapeUtil::NeighbourOffsets(ShapeType::Hex);
  for (size_t s = 0; s < 6; ++s) {
    // Offsets two places apart on the ring of six are 120 degrees apart, provided NeighbourOffsets
    // goes round in order. The remainder wraps the end: s = 5 pairs offset 5 with offset 1.
    wanted.emplace_back("bend " + std::to_string(s), Cells{{0, 0}, ring[s], ring[(s + 2) % 6]});
  }
  for (const auto& [label, shape] : wanted) {
    bool found = false;
    for (const auto& e : entries) found = found || CanShow(e, ShapeType::Hex, shape);
    EXPECT_TRUE(found) << label;
  }
}

TEST(RealCataloguesTest, HexLinesRunAlongAllThreeKindsOfBoardLine) {
  // A board row keeps y, a backward line keeps x and a forward line keeps x + y. Put every straight
  // hex piece on the middle of the board and see which kind of board line it covers.
  const auto entries = LoadReal(ShapeType::Hex);
  std::set<std::pair<size_t, int>> covered;  // (length, 0 row / 1 backward / 2 forward)
  for (const auto& e : entries) {
    // A single cell would keep all three values and count as a line in each direction.
    if (e.shapeCellStructure.size() < 2) continue;
    std::vector<Vector2Int> board;
    for (const auto& cell : e.shapeCellStructure) board.push_back(BoardCell({4, 4}, cell, ShapeType::Hex));
    // Takes a function that measures a cell and reports whether all cells of the piece give the
    // same measure.
    auto keeps = [&](auto value) {
      for (const auto& c : board) {
        if (value(c) != value(board[0])) return false;
      }
      return true;
    };
    int family = -1;
    // The order of these tests does not matter: if two of x, y and x + y were constant, the cells
    // would coincide. For example (0, 0), (1, -1) lands on (4, 4), (5, 3), where just the sum 8 is
    // constant, giving family 2. Bent pieces stay at -1.
    if (keeps([](Vector2Int c) { return c.y; })) family = 0;
    else if (keeps([](Vector2Int c) { return c.x; })) family = 1;
    else if (keeps([](Vector2Int c) { return c.x + c.y; })) family = 2;
    if (family >= 0) covered.insert({board.size(), family});
  }
  // Three lengths times three directions, so nine combinations must be present.
  for (size_t length = 2; length <= 4; ++length) {
    for (int family = 0; family < 3; ++family) {
      EXPECT_TRUE(covered.count({length, family})) << "length " << length << " family " << family;
    }
  }
}

// --- Broken catalogues -----------------------------------------------------------------------

json ValidSquare() {
  // The broken cases address these entries by index and expect their names in the log: 0 is the
  // single cell, 1 the pair, 2 the corner. Reordering them breaks those cases.
  return json::parse(R"({
    "shapesType": "Square",
    "shapeData": [
      {"shapeName": "Single", "shapeTag": "TestSingle", "isRotatable": false, "symmetrical": true,
       "shapeCellStructure": [[0, 0]], "shapeCenter": [0, 0]},
      {"shapeName": "Line2", "shapeTag": "TestLine2", "isRotatable": true, "symmetrical": true,
       "shapeCellStructure": [[0, 0], [1, 0]], "shapeCenter": [0.5, 0]},
      {"shapeName": "Corner", "shapeTag": "TestCorner", "isRotatable": true, "symmetrical": false,
       "shapeCellStructure": [[0, 0], [1, 0], [0, 1]], "shapeCenter": [0.5, 0.5]}
    ]})");
}

json ValidHex() {
  // In Slash2 the upper cell leans half a cell to the right, so x spans 0 to 0.5 and y spans 0 to
  // 1, which puts the centre at (0.25, 0.5).
  return json::parse(R"({
    "shapesType": "Hex",
    "shapeData": [
      {"shapeName": "Single", "shapeTag": "TestHexSingle", "isRotatable": false,
       "symmetrical": false, "shapeCellStructure": [[0, 0]], "shapeCenter": [0, 0]},
      {"shapeName": "Slash2", "shapeTag": "TestHexSlash2", "isRotatable": false,
       "symmetrical": false, "shapeCellStructure": [[0, 0], [0, 1]], "shapeCenter": [0.25, 0.5]}
    ]})");
}

TEST(ShapeCatalogueTest, ReadsEveryFieldOfAValidCatalogue) {
  LogCapture log;
  const auto entries = ShapeCatalogue::Parse(ValidSquare().dump(), "test.json", ShapeType::Square);
  // An ASSERT, because the optional is dereferenced right after it; the captured log tells why a
  // refusal happened.
  ASSERT_TRUE(entries.has_value()) << log.All();
  ASSERT_EQ(entries->size(), 3u);
  const ShapeData& corner = (*entries)[2];
  EXPECT_EQ(corner.shapeName, "Corner");
  EXPECT_EQ(corner.shapeTag, "TestCorner");
  EXPECT_TRUE(corner.isRotatable);
  EXPECT_FALSE(corner.symmetrical);
  EXPECT_EQ(corner.shapeCellStructure, (Cells{{0, 0}, {1, 0}, {0, 1}}));
  EXPECT_FLOAT_EQ(corner.shapeCenter.x, 0.5f);
  EXPECT_FLOAT_EQ(corner.shapeCenter.y, 0.5f);
  const auto hex = ShapeCatalogue::Parse(ValidHex().dump(), "hex.json", ShapeType::Hex);
  ASSERT_TRUE(hex.has_value()) << log.All();
  EXPECT_TRUE(log.lines.empty()) << log.All();
}

struct BrokenCase {
  const char* label;
  ShapeType type;
  // Edits a freshly built valid document in place, so one case cannot affect another.
  std::function<void(json&)> breakIt;
  std::string where;    // the entry the log line must name ("" for a fault of the whole file)
  std::string keyword;  // a word of the reason
};

// Keeps test names readable in the test list.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.label; }

class BrokenCatalogueTest : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenCatalogueTest, IsRefusedWithALogLineNamingFileAndEntry) {
  const auto& c = GetParam();
  json doc = c.type == ShapeType::Hex ? ValidHex() : ValidSquare();
  c.breakIt(doc);
  LogCapture log;
  const auto entries = ShapeCatalogue::Parse(doc.dump(), "Shapes/Broken.json", c.type);
  EXPECT_FALSE(entries.has_value());
  // File, entry and reason must share a line. Further error lines are allowed, since one edit may
  // break more than one rule.
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"\"Shapes/Broken.json\"", c.where, c.keyword}))
      << log.All();
}

// Returns a reference into the document, so a case can erase a field, assign one or replace the
// entire entry, as the one that stores 42 does.
json& Entry(json& doc, int i) { return doc["shapeData"][i]; }

// When adding a case, keep the rest of the entry consistent, so that the expected reason is the
// one under test. Labels become test names and may hold letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCatalogueTest,
    testing::Values(
        BrokenCase{"missing_tag", ShapeType::Square, [](json& d) { Entry(d, 1).erase("shapeTag"); },
                   "entry 1 (\"Line2\")", "missing field \"shapeTag\""},
        BrokenCase{"missing_name", ShapeType::Square,
                   [](json& d) { Entry(d, 2).erase("shapeName"); }, "entry 2:",
                   "missing field \"shapeName\""},
        BrokenCase{"missing_cells", ShapeType::Square,
                   [](json& d) { Entry(d, 2).erase("shapeCellStructure"); }, "entry 2 (\"Corner\")",
                   "\"shapeCellStructure\""},
        BrokenCase{"missing_center", ShapeType::Square,
                   [](json& d) { Entry(d, 1).erase("shapeCenter"); }, "entry 1", "\"shapeCenter\""},
        BrokenCase{"rotatable_as_text", ShapeType::Square,
                   [](json& d) { Entry(d, 1)["isRotatable"] = "yes"; }, "entry 1 (\"Line2\")",
                   "\"isRotatable\" must be true or false"},
        BrokenCase{"symmetrical_as_number", ShapeType::Square,
                   [](json& d) { Entry(d, 1)["symmetrical"] = 1; }, "entry 1",
                   "\"symmetrical\" must be true or false"},
        BrokenCase{"name_as_number", ShapeType::Square, [](json& d) { Entry(d, 2)["shapeName"] = 7; },
                   "entry 2", "\"shapeName\" must be a string"},
        BrokenCase{"cells_as_object", ShapeType::Square,
                   [](json& d) { Entry(d, 2)["shapeCellStructure"] = json::object(); }, "entry 2",
                   "must be an array"},
        BrokenCase{"cell_with_fraction", ShapeType::Square,
                   [](json& d) { Entry(d, 1)["shapeCellStructure"][1] = json::array({0.5, 0}); },
                   "entry 1", "cell 1 of \"shapeCellStructure\" must be a pair of whole numbers"},
        BrokenCase{"cell_with_three_numbers", ShapeType::Square,
                   [](json& d) { Entry(d, 1)["shapeCellStructure"][1] = json::array({1, 0, 0}); },
                   "entry 1", "cell 1"},
        BrokenCase{"cell_far_away", ShapeType::Square,
                   [](json& d) {
                     // The number needs the LL suffix because it does not fit a 32-bit int, where
                     // it would wrap to -294967296. The distance check has to be made with that in
                     // mind.
                     Entry(d, 1)["shapeCellStructure"][1] = json::array({4000000000LL, 0});
                   },
                   "entry 1", "from the origin"},
        BrokenCase{"center_as_text", ShapeType::Square,
                   [](json& d) { Entry(d, 2)["shapeCenter"] = "middle"; }, "entry 2",
                   "\"shapeCenter\" must be a pair of numbers"},
        BrokenCase{"entry_not_object", ShapeType::Square, [](json& d) { Entry(d, 1) = 42; },
                   "entry 1", "must be an object"},
        BrokenCase{"duplicate_tag", ShapeType::Square,
                   [](json& d) { Entry(d, 2)["shapeTag"] = "TestLine2"; }, "entry 2 (\"Corner\")",
                   "repeats the \"shapeTag\" \"TestLine2\" of entry 1"},
        BrokenCase{"empty_tag", ShapeType::Square, [](json& d) { Entry(d, 2)["shapeTag"] = ""; },
                   "entry 2", "empty \"shapeTag\""},
        BrokenCase{"entry0_two_cells", ShapeType::Square,
                   [](json& d) {
                     Entry(d, 0)["shapeCellStructure"] = json::parse("[[0, 0], [1, 0]]");
                     // The centre is moved to match the two cells, x from 0 to 1 giving 0.5, so
                     // that the cell count is what is wrong and not the centre.
                     Entry(d, 0)["shapeCenter"] = json::array({0.5, 0});
                   },
                   "entry 0 (\"Single\")", "single-cell piece"},
        BrokenCase{"entry0_off_origin", ShapeType::Hex,
                   [](json& d) {
                     Entry(d, 0)["shapeCellStructure"] = json::parse("[[1, 0]]");
                     // This is the right centre for a cell at (1, 0), which leaves the distance
                     // from the origin as the fault.
                     Entry(d, 0)["shapeCenter"] = json::array({1, 0});
                   },
                   "entry 0", "single-cell piece"},
        BrokenCase{"no_entries", ShapeType::Square,
                   [](json& d) { d["shapeData"] = json::array(); }, "Broken.json\": has no shapes",
                   "entry 0 must be the single-cell piece"},
        BrokenCase{"cell0_not_origin", ShapeType::Square,
                   [](json& d) {
                     // The same three cells as before in another order, so the centre (0.5, 0.5)
                     // still holds and just the position of cell 0 is wrong.
                     Entry(d, 2)["shapeCellStructure"] = json::parse("[[1, 0], [0, 0], [0, 1]]");
                   },
                   "entry 2 (\"Corner\")", "cell 0 is [1, 0]"},
        BrokenCase{"no_cells", ShapeType::Square,
                   [](json& d) { Entry(d, 2)["shapeCellStructure"] = json::array(); }, "entry 2",
                   "has no cells"},
        BrokenCase{"duplicate_cell", ShapeType::Square,
                   [](json& d) {
                     Entry(d, 2)["shapeCellStructure"] = json::parse("[[0, 0], [1, 0], [1, 0]]");
                     // The distinct cells are (0, 0) and (1, 0), so the matching centre is (0.5,
                     // 0).
                     Entry(d, 2)["shapeCenter"] = json::array({0.5, 0});
                   },
                   "entry 2", "lists the cell [1, 0] more than once"},
        BrokenCase{"line_not_marked_symmetrical", ShapeType::Square,
                   [](json& d) { Entry(d, 1)["symmetrical"] = false; }, "entry 1 (\"Line2\")",
                   "a half turn maps it onto itself"},
        BrokenCase{"corner_marked_symmetrical", ShapeType::Square,
                   [](json& d) { Entry(d, 2)["symmetrical"] = true; }, "entry 2 (\"Corner\")",
                   "a half turn does not map it onto itself"},
        BrokenCase{"hex_marked_symmetrical", ShapeType::Hex,
                   [](json& d) { Entry(d, 1)["symmetrical"] = true; }, "entry 1 (\"Slash2\")",
                   "must carry false"},
        BrokenCase{"wrong_center", ShapeType::Square,
                   [](json& d) { Entry(d, 2)["shapeCenter"] = json::array({0, 0}); },
                   "entry 2 (\"Corner\")", "bounding box is [0.5, 0.5]"},
        // The square centre of a hex piece misses the half cell each row leans to the right.
        BrokenCase{"hex_center_measured_as_square", ShapeType::Hex,
                   [](json& d) { Entry(d, 1)["shapeCenter"] = json::array({0, 0.5}); },
                   "entry 1 (\"Slash2\")", "bounding box is [0.25, 0.5]"},
        BrokenCase{"wrong_board_kind", ShapeType::Hex, [](json& d) { d["shapesType"] = "Square"; },
                   "Broken.json\": is a \"Square\" catalogue", "the Hex board"},
        BrokenCase{"missing_kind", ShapeType::Square, [](json& d) { d.erase("shapesType"); },
                   "Broken.json\":", "missing field \"shapesType\""},
        BrokenCase{"missing_data", ShapeType::Square, [](json& d) { d.erase("shapeData"); },
                   "Broken.json\":", "missing field \"shapeData\""},
        BrokenCase{"data_not_array", ShapeType::Square, [](json& d) { d["shapeData"] = "none"; },
                   "Broken.json\":", "must be an array of shapes"}),
    [](const auto& p) { return std::string(p.param.label); });

struct BadTextCase {
  const char* label;
  std::string text;
  std::string keyword;
};

// Keeps test names readable in the test list.
void PrintTo(const BadTextCase& c, std::ostream* os) { *os << c.label; }

class BadTextTest : public testing::TestWithParam<BadTextCase> {};

TEST_P(BadTextTest, IsRefusedWithALogLineNamingTheFile) {
  const auto& c = GetParam();
  LogCapture log;
  // These texts are passed as they are, without going through a JSON object, because most of them
  // could not be produced by dump().
  EXPECT_FALSE(ShapeCatalogue::Parse(c.text, "Shapes/Text.json", ShapeType::Square).has_value());
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"\"Shapes/Text.json\"", c.keyword})) << log.All();
}

// The texts fail before any entry is looked at. The byte 0xFF cannot occur in valid UTF-8, and the
// top-level array is valid JSON of the wrong kind, so it gets a different reason.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTextTest,
    testing::Values(BadTextCase{"empty", "", "empty or missing"},
                    BadTextCase{"blank", " \n\t ", "empty or missing"},
                    BadTextCase{"cut_short", R"({"shapesType": "Square", "shapeData": [)",
                                "not valid JSON"},
                    BadTextCase{"not_utf8", "{\"shapesType\": \"Sq\xff\"}", "not valid JSON"},
                    BadTextCase{"top_level_array", "[1, 2]", "must be a JSON object"}),
    [](const auto& p) { return std::string(p.param.label); });

TEST(ShapeCatalogueTest, ReportsEveryBrokenEntryNotJustTheFirst) {
  json doc = ValidSquare();
  // Two faults in entry 1 and one in entry 2, so the parser has to go on both within an entry and
  // from one entry to the next.
  Entry(doc, 1).erase("isRotatable");
  Entry(doc, 1)["shapeTag"] = false;
  Entry(doc, 2)["symmetrical"] = "no";
  LogCapture log;
  EXPECT_FALSE(ShapeCatalogue::Parse(doc.dump(), "many.json", ShapeType::Square).has_value());
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"entry 1", "\"isRotatable\""})) << log.All();
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"entry 1", "\"shapeTag\""})) << log.All();
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"entry 2", "\"symmetrical\""})) << log.All();
  // Exactly three: a field that could not be read must not set off further complaints about the
  // same entry.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

TEST(ShapeCatalogueTest, RepeatedNamesAndLooseCellsOnlyWarn) {
  json doc = ValidSquare();
  Entry(doc, 2)["shapeName"] = "Line2";
  // The rest of Gap is consistent: x spans 0 to 2, so the centre is (1, 0), and a half turn maps
  // the two cells onto themselves. The missing cell between them is what draws the warning.
  doc["shapeData"].push_back(json::parse(R"({"shapeName": "Gap", "shapeTag": "TestGap",
      "isRotatable": true, "symmetrical": true, "shapeCellStructure": [[0, 0], [2, 0]],
      "shapeCenter": [1, 0]})"));
  LogCapture log;
  EXPECT_TRUE(ShapeCatalogue::Parse(doc.dump(), "warn.json", ShapeType::Square).has_value());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.All();
  // The line must name both entries that share the name "Line2", the later one and the earlier
  // one.
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"\"warn.json\"", "entry 2", "entry 1"}));
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"\"warn.json\"", "entry 3 (\"Gap\")", "join"}));
}

TEST(ShapeCatalogueTest, ValidateChecksDataBuiltInCode) {
  // The values are name, tag, rotatable, symmetrical, cells and centre, in that order. The bar
  // spans y from 0 to 1, hence the centre (0, 0.5).
  std::vector<ShapeData> entries{{"One", "CodeOne", false, true, {{0, 0}}, {0, 0}},
                                 {"Bar", "CodeBar", true, true, {{0, 0}, {0, 1}}, {0, 0.5f}}};
  LogCapture log;
  EXPECT_TRUE(ShapeCatalogue::Validate(entries, "code", ShapeType::Square)) << log.All();
  // One step past the permitted offset, written through the constant so that the test follows a
  // changed limit. The stored centre no longer fits either, so the check looks for the line about
  // the origin.
  entries[1].shapeCellStructure = {{0, 0}, {ShapeCatalogue::MaxCellOffset + 1, 0}};
  EXPECT_FALSE(ShapeCatalogue::Validate(entries, "code", ShapeType::Square));
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"\"code\"", "entry 1 (\"Bar\")", "origin"}));
}

TEST(ShapeCatalogueTest, TagSharedByBothBoardsIsRefused) {
  // Both catalogues are parsed before the capture starts and each is valid alone; the clash shows
  // up when the two are compared.
  const auto square = ShapeCatalogue::Parse(ValidSquare().dump(), "square.json", ShapeType::Square);
  json hexDoc = ValidHex();
  Entry(hexDoc, 1)["shapeTag"] = "TestCorner";
  const auto hex = ShapeCatalogue::Parse(hexDoc.dump(), "hex.json", ShapeType::Hex);
  ASSERT_TRUE(square && hex);
  LogCapture log;
  EXPECT_FALSE(ShapeCatalogue::ValidateUniqueTags(*square, "square.json", *hex, "hex.json"));
  // The complaint is placed at the hex entry and points back to the square entry that has the tag,
  // so both files can be found from one line.
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"\"hex.json\", entry 1 (\"Slash2\")",
                                                "\"TestCorner\"", "entry 2 (\"Corner\")",
                                                "\"square.json\""}))
      << log.All();
}

TEST(ShapeCatalogueTest, MissingFileIsReportedByPath) {
  const auto path = AssetsDir() / "Shapes" / "NoSuchCatalogue.json";
  LogCapture log;
  EXPECT_FALSE(ShapeCatalogue::LoadFile(path, ShapeType::Hex).has_value());
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, {path.string(), "could not be opened"})) << log.All();
}

}  // namespace

// --- Construction settings -------------------------------------------------------------------

json WithSettings(json doc) {
  // The document arrives by value, so the caller's copy stays without settings. The three scale
  // values differ, which lets a test notice swapped components.
  doc["settings"] = json::parse(R"({"distanceBetweenCells": 1.5, "cellScale": [0.9, 0.8, 1],
                                    "triggerCellColliderSize": 0.4})");
  return doc;
}

TEST(ShapeCatalogueSettingsTest, ShippedCataloguesCarryTheirSettings) {
  for (const auto& [type, file] : {std::pair{ShapeType::Square, "SquareShapes.json"},
                                   std::pair{ShapeType::Hex, "HexShapes.json"}}) {
    // Created anew in each pass, so the counts below belong to one file.
    LogCapture log;
    const auto assets = ShapeCatalogue::LoadAssetsFile(AssetsDir() / "Shapes" / file, type);
    ASSERT_TRUE(assets.has_value()) << log.All();
    EXPECT_EQ(assets->shapesType, type);
    EXPECT_GT(assets->settings.distanceBetweenCells, 0);
    EXPECT_GT(assets->settings.triggerCellColliderSize, 0);
    EXPECT_FALSE(assets->rootPrefab);  // templates come from the scene
    // The full load must give the same entries as the load that ignores settings, in the same
    // order.
    EXPECT_EQ(assets->shapeData, *ShapeCatalogue::LoadFile(AssetsDir() / "Shapes" / file, type));
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0)
        << log.All();
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, {file, "shapes", "cell distance"})) << log.All();
  }
}

TEST(ShapeCatalogueSettingsTest, ReadsEverySetting) {
  LogCapture log;
  const auto assets = ShapeCatalogue::ParseAssets(WithSettings(ValidSquare()).dump(), "t.json",
                                                  ShapeType::Square);
  ASSERT_TRUE(assets.has_value()) << log.All();
  EXPECT_FLOAT_EQ(assets->settings.distanceBetweenCells, 1.5f);
  EXPECT_FLOAT_EQ(assets->settings.cellScale.x, 0.9f);
  EXPECT_FLOAT_EQ(assets->settings.cellScale.y, 0.8f);
  EXPECT_FLOAT_EQ(assets->settings.cellScale.z, 1.0f);
  EXPECT_FLOAT_EQ(assets->settings.triggerCellColliderSize, 0.4f);
  EXPECT_EQ(assets->shapeData.size(), 3u);
}

TEST(ShapeCatalogueSettingsTest, BrokenSettingsRefuseTheCatalogueWithALineNamingTheField) {
  struct Case {
    // Two kinds of null are in use: a null pointer removes the entire settings object, while a
    // JSON null inside the patch removes one field.
    const char* patch;  // JSON merged into "settings"; null removes it
    const char* field;
  };
  const std::vector<Case> cases{
      {nullptr, "\"settings\""},
      {R"({"distanceBetweenCells": null})", "settings.distanceBetweenCells"},
      {R"({"distanceBetweenCells": "1"})", "settings.distanceBetweenCells"},
      {R"({"distanceBetweenCells": 0})", "settings.distanceBetweenCells"},
      {R"({"triggerCellColliderSize": -1})", "settings.triggerCellColliderSize"},
      {R"({"triggerCellColliderSize": 1e9})", "settings.triggerCellColliderSize"},
      {R"({"cellScale": [1, 1]})", "settings.cellScale"},
      {R"({"cellScale": [1, "a", 1]})", "settings.cellScale"},
      {R"({"cellScale": null})", "settings.cellScale"},
  };
  for (const auto& c : cases) {
    // Starts from complete, valid settings each time, so a case fails because of its own patch
    // alone.
    json doc = WithSettings(ValidSquare());
    // A merge patch replaces an array as a unit, so [1, 1] leaves a scale with two numbers and
    // does not keep the old third one.
    if (c.patch == nullptr) doc.erase("settings");
    else doc["settings"].merge_patch(json::parse(c.patch));
    LogCapture log;
    EXPECT_FALSE(ShapeCatalogue::ParseAssets(doc.dump(), "bad.json", ShapeType::Square))
        << (c.patch ? c.patch : "no settings");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"bad.json", c.field})) << log.All();
    // The entries alone still read: settings matter only to building pieces.
    EXPECT_TRUE(ShapeCatalogue::Parse(doc.dump(), "bad.json", ShapeType::Square));
  }
}
