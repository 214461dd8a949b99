// Starting boards: the two level file formats, the files the game ships, the random boards of
// levels without a file, and a file that does not read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "game/PrefsFixture.h"
#include "game/pieces/LevelManager.h"
#include "game/pieces/LevelsConfigService.h"

using Vantile::CellData;
using Vantile::Level;
using Vantile::LevelManager;

namespace {

// Both the block type and its state have to match; a check on the type alone would miss a wrong
// first digit in a token.
bool Same(const CellData& a, const CellData& b) { return a.Type == b.Type && a.State == b.State; }

// A token is two digits, state first and type second, so 13 reads as type 3 in state 1 and 26 as
// type 6 in state 2. Any mix of spaces and tabs separates tokens, and blanks at the start of the
// line do not shift the columns, unlike in the hex format.
TEST(LevelBoardFiles, ASquareLineGivesItsTokensToColumnsFromTheLeft) {
  struct Case {
    const char* line;
    std::vector<CellData> columns;  // the first ones; the rest are empty
  };
  const Case cases[] = {
      {"00 03 13 26", {{0, 0}, {3, 0}, {3, 1}, {6, 2}}},
      {"  05\t\t01   ", {{5, 0}, {1, 0}}},
      {"", {}},
      {"01 02 03 04 05 06 01 02 03 04", {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
  };
  for (const Case& c : cases) {
    std::string error;
    auto row = LevelManager::ParseBlocksLevelLineToData(c.line, error);
    ASSERT_TRUE(row.has_value()) << c.line << ": " << error;
    ASSERT_EQ(row->size(), 10u);
    for (size_t x = 0; x < 10; ++x) {
      // A short line still gives ten columns; those it does not reach must equal a default cell.
      const CellData expected = x < c.columns.size() ? c.columns[x] : CellData{};
      EXPECT_TRUE(Same((*row)[x], expected)) << c.line << " column " << x;
    }
  }
  // In order: eleven tokens for ten columns, type 7, one digit, three digits, state 3, a letter,
  // and a comma as separator. Each must give no row and some error text.
  for (const char* bad : {"01 02 03 04 05 06 01 02 03 04 05", "07", "3", "003", "36", "x1", "01,02"}) {
    std::string error;
    EXPECT_FALSE(LevelManager::ParseBlocksLevelLineToData(bad, error).has_value()) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(LevelBoardFiles, ASquareFileReadsTopRowFirstAndCountsItsBlocks) {
  std::string text;
  // Line k of the text becomes row 9 - k, so the ten-token line lands in row 9 and the closing 16
  // in row 0, column 0. The blank lines between them still count as rows, only without blocks.
  for (int k = 0; k < 10; ++k) text += k == 0 ? "01 00 00 00 00 00 00 00 00 22\n" : k == 9 ? "16\n" : "\n";
  std::string error;
  auto level = LevelManager::ParseBlocksLevel(text, error);
  ASSERT_TRUE(level.has_value()) << error;
  ASSERT_EQ(level->Shapes.size(), 10u);
  EXPECT_TRUE(Same(level->Shapes[9][0], {1, 0}));
  EXPECT_TRUE(Same(level->Shapes[9][9], {2, 2}));
  EXPECT_TRUE(Same(level->Shapes[0][0], {6, 1}));
  EXPECT_EQ(level->GetColorIndex(9, 9), 2) << "the first index is the row";
  EXPECT_EQ(level->GetStateIndex(0, 0), 1);
  // Only tokens with a type count: 01, 22 and 16, not the eight 00 tokens.
  EXPECT_EQ(level->ShapesCount, 3);

  EXPECT_FALSE(LevelManager::ParseBlocksLevel("01\n\n\n", error).has_value()) << "too few lines";
  EXPECT_NE(error.find("lines"), std::string::npos) << error;
  // Five line breaks put the bad token on the sixth of ten lines. The line count is right, so the
  // failure comes from the token, and the error has to number lines from 1.
  EXPECT_FALSE(LevelManager::ParseBlocksLevel(std::string(5, '\n') + "01 0x\n\n\n\n\n", error).has_value());
  EXPECT_NE(error.find("line 6"), std::string::npos) << error;
}

// A well-formed hex file: row y starts with |y - 4| blanks and ends at position 8.
std::string HexFile(const std::vector<std::string>& rowsTopFirst) {
  std::string text;
  for (const std::string& row : rowsTopFirst) text += row + "\n";
  return text;
}

TEST(LevelBoardFiles, AHexFileKeepsItsLeadingBlanksAsPositions) {
  std::vector<std::string> rows;
  // Row y gets |y - 4| blanks and 9 - |y - 4| tokens: four blanks and five tokens on rows 8 and 0,
  // no blanks and nine tokens on row 4. The same four blanks mean different columns: row 8 is read
  // as x = 0 to 4, row 0 as x = 4 to 8.
  for (int y = 8; y >= 0; --y) {
    std::string row(static_cast<size_t>(std::abs(y - 4)), ' ');
    for (int i = 0; i < 9 - std::abs(y - 4); ++i) row += (i ? " " : "") + std::string(y == 8 ? "03" : "00");
    rows.push_back(row);
  }
  // The list starts with the top row, so rows[k] is board row 8 - k.
  rows[4] = "21 00 00 00 00 00 00 00 16";  // row 4: all nine cells, x = 0 to 8
  rows[8] = "    00 00 00 00 05";           // row 0: x = 4 to 8
  std::string error;
  auto level = LevelManager::ParseHexLevel(HexFile(rows), error);
  ASSERT_TRUE(level.has_value()) << error;
  ASSERT_EQ(level->Shapes.size(), 9u);
  // The rows are ten cells wide as on the square board, so columns 5 to 9 of row 8 exist and must
  // be empty although the hexagon has no cells there.
  for (int x = 0; x < 10; ++x) EXPECT_EQ(level->Shapes[8][static_cast<size_t>(x)].Type, x <= 4 ? 3 : 0) << x;
  EXPECT_TRUE(Same(level->Shapes[4][0], {1, 2}));
  EXPECT_TRUE(Same(level->Shapes[4][8], {6, 1}));
  EXPECT_TRUE(Same(level->Shapes[0][8], {5, 0}));
  // Five blocks on row 8, two on row 4 and one on row 0.
  EXPECT_EQ(level->ShapesCount, 8);

  // A block where a row has no cell: one blank too many on row 8 puts its last block at x = 5.
  rows[0] = "     00 00 00 00 03";
  EXPECT_FALSE(LevelManager::ParseHexLevel(HexFile(rows), error).has_value());
  EXPECT_NE(error.find("off the board"), std::string::npos) << error;
  // Row 8 is well formed again, so the missing ninth row is the only thing left to fail on. The
  // last line break is cut off as well, so that an empty piece after it cannot stand in for that
  // row.
  rows[0] = "    00 00 00 00 00";
  rows.pop_back();
  EXPECT_FALSE(LevelManager::ParseHexLevel(HexFile(rows).substr(0, HexFile(rows).size() - 1), error).has_value());
}

TEST(LevelBoardFiles, TheHexBoardCellsAreTheSixtyOneOfTheHexagon) {
  int cells = 0;
  // The scan also covers the rows just below and above the board and columns -1, 9 and 10, so
  // coordinates outside it must answer false. The rows hold 5, 6, 7, 8, 9, 8, 7, 6 and 5 cells, 61
  // in all.
  for (int y = -1; y <= 9; ++y)
    for (int x = -1; x <= 10; ++x) cells += LevelManager::IsHexBoardCell(x, y);
  EXPECT_EQ(cells, 61);
  EXPECT_TRUE(LevelManager::IsHexBoardCell(4, 0));
  EXPECT_FALSE(LevelManager::IsHexBoardCell(3, 0));
  EXPECT_TRUE(LevelManager::IsHexBoardCell(0, 8));
  EXPECT_FALSE(LevelManager::IsHexBoardCell(5, 8));
}

// The shipped table names a file for the first levels of each kind; each file reads, fits its
// board, and the boards grow: level 1 is empty, no later one has fewer blocks than the one before.
TEST(LevelBoardFiles, TheShippedFilesReadAndGrowSlowly) {
  auto table = Vantile::LevelsConfigService().GetLevelsConfig();
  ASSERT_TRUE(table.has_value());
  for (bool hex : {false, true}) {
    // Both start again for each kind of board; with last at 0, the first file is compared with an
    // empty board.
    int files = 0, last = 0;
    for (const auto& row : table->GetLevelsConfiguration(hex)) {
      if (row.UUID.empty()) continue;
      ++files;
      auto text = engine::Resources::LoadText((hex ? "Levels/Hex/" : "Levels/Blocks/") + row.UUID);
      ASSERT_TRUE(text.has_value()) << row.UUID;
      std::string error;
      auto level = hex ? LevelManager::ParseHexLevel(*text, error) : LevelManager::ParseBlocksLevel(*text, error);
      ASSERT_TRUE(level.has_value()) << row.UUID << ": " << error;
      // This row is already counted in files, so a row without a file between two named ones shows
      // up here: named rows 1 and 3 would give level 3 against a count of 2.
      EXPECT_EQ(row.Level, files) << "the named files are the first levels";
      if (row.Level == 1) {
        EXPECT_EQ(level->ShapesCount, 0) << row.UUID;
      }
      EXPECT_GE(level->ShapesCount, last) << row.UUID;
      EXPECT_LE(level->ShapesCount - last, 5) << row.UUID;
      last = level->ShapesCount;
    }
    EXPECT_GE(files, 10) << (hex ? "hex" : "blocks");
  }
}

// Longest unbroken run of filled cells. The run is not reset at the end of a line: two blocks at
// the top of one column and three at the bottom of the next count as 5. With alongRows the outer
// index is the row, otherwise the column, and from is the first inner index. The outer index goes
// up to 9, so reading along rows needs a board of ten rows, and the nine-row hex board must not be
// passed that way.
int LongestRun(const std::vector<std::vector<CellData>>& shapes, bool alongRows, int from) {
  int longest = 0, run = 0;
  for (int a = 0; a < 10; ++a)
    for (int b = from; b < static_cast<int>(alongRows ? shapes[0].size() : shapes.size()); ++b) {
      const CellData& c = alongRows ? shapes[static_cast<size_t>(a)][static_cast<size_t>(b)]
                                    : shapes[static_cast<size_t>(b)][static_cast<size_t>(a)];
      run = c.Type != 0 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  return longest;
}

// Over many seeds: one colour and bombs, states normal to ice, the count of what was placed; on
// the square board no column run of more than 4 (the scan carries the run from one column to the
// next) and no run of more than 5 in row order; on the hex board only its 61 cells.
TEST(RandomLevelBoards, KeepTheirRunsShortAndTheirBlocksOnTheBoard) {
  // Summed over all 600 boards, 300 seeds for each kind, because one board is too small a sample
  // for the shares checked at the end.
  int blocks = 0, bombs = 0;
  for (bool hex : {false, true})
    for (unsigned seed = 1; seed <= 300; ++seed) {
      // Seeding anew for each board lets a failure name the board by its seed.
      engine::Random::Seed(seed);
      const Level level = LevelManager::GenerateRandomLevel(7, hex);
      EXPECT_EQ(level.Number, 7);
      ASSERT_EQ(level.Shapes.size(), hex ? 9u : 10u);
      // A colour of 0 means none seen yet, which works because type 0 is the empty cell and is
      // skipped below.
      int count = 0, colour = 0;
      for (size_t y = 0; y < level.Shapes.size(); ++y)
        for (size_t x = 0; x < level.Shapes[y].size(); ++x) {
          const CellData& c = level.Shapes[y][x];
          if (c.Type == 0) continue;
          ++count;
          if (hex) {
            EXPECT_TRUE(LevelManager::IsHexBoardCell(static_cast<int>(x), static_cast<int>(y))) << seed;
          }
          EXPECT_GE(c.State, 0);
          EXPECT_LE(c.State, 2);
          // Type 6 is the bomb. It mixes with the board's one colour, so it is counted apart and
          // must not set or break that colour.
          if (c.Type == 6) {
            ++bombs;
            continue;
          }
          EXPECT_TRUE(colour == 0 || colour == c.Type) << "one colour per board, seed " << seed;
          colour = c.Type;
        }
      EXPECT_EQ(level.ShapesCount, count) << seed;
      blocks += count;
      if (!hex) {
        EXPECT_LE(LongestRun(level.Shapes, false, 0), 4) << "column run, seed " << seed;
        EXPECT_LE(LongestRun(level.Shapes, true, 0), 5) << "row run, seed " << seed;
      }
    }
  // About 30% of the cells hold a block, a third of them bombs.
  EXPECT_GT(blocks, 600 * 15);
  // A third is expected; a fifth and a half are wide enough bounds to leave room for chance.
  EXPECT_GT(bombs, blocks / 5);
  EXPECT_LT(bombs, blocks / 2);
}

// Points the assets path at a folder with two level files and loads a table of four levels: a file
// that is too short, a file that does not exist, no file at all, and a good one. The table names
// the files without their .txt ending. The assets path is static, so TearDown clears it before the
// base fixture goes down.
struct LevelFileFaults : testutil::PrefsFixture {
  LevelManager* levels = nullptr;
  void SetUp() override {
    PrefsFixture::SetUp();
    const std::filesystem::path assets = folder.path() + "/assets";
    std::filesystem::create_directories(assets / "Levels" / "Blocks");
    std::ofstream(assets / "Levels" / "Blocks" / "short.txt") << "01 02\n03\n";
    std::ofstream(assets / "Levels" / "Blocks" / "fine.txt") << "02 02\n\n\n\n\n\n\n\n\n\n";
    engine::Paths::SetAssetsPath(assets.string());
    levels = world.CreateGameObject("Levels")->AddComponent<LevelManager>();
    auto table = Vantile::LevelsConfigService::ParseLevelsConfig(
        R"({"BlocksLevels": [{"UUID": "short", "Points": 100, "Messages": ["one"]},
                             {"UUID": "gone", "Points": 200, "Messages": ["two"]},
                             {"UUID": "", "Points": 300, "Messages": ["three"]},
                             {"UUID": "fine", "Points": 300, "Messages": ["four", "again"]}]})");
    ASSERT_TRUE(table.has_value());
    levels->SetLevelsConfig(*table);
  }
  void TearDown() override {
    engine::Paths::SetAssetsPath("");
    PrefsFixture::TearDown();
  }
};

TEST_F(LevelFileFaults, AFileThatDoesNotReadIsLoggedAndTheLevelHasNone) {
  // Reads the level once, which must give no data, and returns the last line logged, or an empty
  // string when nothing was. A level is read and logged again on every call, so several checks can
  // each ask for the same number.
  const auto logged = [this](int number) {
    std::vector<std::string> lines = LinesDuring([&] { EXPECT_FALSE(levels->GetBlocksLevelData(number).has_value()); });
    return lines.empty() ? std::string() : lines.back();
  };
  // The file has two lines, each with a line break; the empty piece after the last break counts as
  // the third.
  EXPECT_NE(logged(1).find("Levels/Blocks/short does not read: it has 3 lines"), std::string::npos) << logged(1);
  EXPECT_NE(logged(1).find("level 1 gets a random board"), std::string::npos);
  EXPECT_NE(logged(2).find("Levels/Blocks/gone is missing"), std::string::npos) << logged(2);
  EXPECT_EQ(logged(3), "") << "a level the table gives no file is a random one, quietly";
  // Kept in a variable because each reading moves the level on to its next message; another call
  // here would change what the last check sees.
  auto fine = levels->GetBlocksLevelData(4);
  ASSERT_TRUE(fine.has_value());
  EXPECT_EQ(fine->Number, 4);
  EXPECT_EQ(fine->ShapesCount, 2);
  EXPECT_EQ(fine->Message, "four");
  EXPECT_EQ(levels->GetBlocksLevelData(4)->Message, "again") << "each reading is a showing";
}

}  // namespace
