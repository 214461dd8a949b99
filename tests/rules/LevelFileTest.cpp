// The level files as the rules read them: the tokens a file may hold up to the bomb picture it is
// given, the lines it needs, and the positions of the hex rows.
#include <gtest/gtest.h>

#include <string>

#include "game/rules/LevelFile.h"

using Vantile::CellData;
using Vantile::Rules::StartBoard;
namespace Rules = Vantile::Rules;

TEST(LevelFile, ATokenIsAStateThenAPictureUpToTheBomb) {
  struct Case {
    const char* token;
    int bombPicture;
    bool reads;
    CellData cell;
  };
  const Case cases[] = {
      {"00", 6, true, {0, 0}},  {"16", 6, true, {6, 1}}, {"29", 9, true, {9, 2}}, {"17", 6, false, {}},
      {"30", 6, false, {}},     {"06", 5, false, {}},    {"0", 6, false, {}},     {"a1", 6, false, {}},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto row = Rules::ParseSquareLevelLine(c.token, c.bombPicture, error);
    ASSERT_EQ(row.has_value(), c.reads) << c.token << " " << error;
    if (!c.reads) {
      EXPECT_NE(error.find("picture 0-" + std::to_string(c.bombPicture)), std::string::npos) << error;
      continue;
    }
    ASSERT_EQ(row->size(), static_cast<size_t>(StartBoard::kRowLength));
    EXPECT_EQ((*row)[0].Type, c.cell.Type) << c.token;
    EXPECT_EQ((*row)[0].State, c.cell.State) << c.token;
  }
}

// Windows line ends read like plain ones; lines past the board's rows are not read.
TEST(LevelFile, ASquareFileToleratesCarriageReturnsAndExtraLines) {
  std::string text;
  for (int k = 0; k < 10; ++k) text += (k == 0 ? "02 01" : k == 9 ? "11" : "") + std::string("\r\n");
  text += "not a line of the board\n";
  std::string error;
  const auto rows = Rules::ParseSquareLevelFile(text, 6, error);
  ASSERT_TRUE(rows.has_value()) << error;
  ASSERT_EQ(rows->size(), static_cast<size_t>(StartBoard::kSquareRows));
  EXPECT_EQ((*rows)[9][0].Type, 2);
  EXPECT_EQ((*rows)[9][1].Type, 1);
  EXPECT_EQ((*rows)[0][0].State, 1);
  EXPECT_EQ(Rules::CountBlocks(*rows), 3);
  EXPECT_FALSE(Rules::ParseSquareLevelFile("\n\n", 6, error).has_value());
  EXPECT_EQ(error, "it has 3 lines, not 10");
}

// An empty hex file of nine blank lines is an empty board; a block beyond a row's end is off it.
TEST(LevelFile, AHexFileKeepsItsCellsOnTheHexagon) {
  std::string error;
  const auto empty = Rules::ParseHexLevelFile(std::string(8, '\n'), 6, error);
  ASSERT_TRUE(empty.has_value()) << error;
  ASSERT_EQ(empty->size(), static_cast<size_t>(StartBoard::kHexRows));
  EXPECT_EQ(Rules::CountBlocks(*empty), 0);
  // The bottom row (the file's last line) holds x = 4 to 8, after four blanks that keep their
  // positions; without them its blocks start off the hexagon, where only empty tokens may stand.
  const auto edge = Rules::ParseHexLevelFile(std::string(8, '\n') + "    00 00 00 00 05", 6, error);
  ASSERT_TRUE(edge.has_value()) << error;
  EXPECT_EQ((*edge)[0][8].Type, 5);
  const auto unindented = Rules::ParseHexLevelFile(std::string(8, '\n') + "00 00 00 00 05", 6, error);
  ASSERT_TRUE(unindented.has_value()) << error;
  EXPECT_EQ((*unindented)[0][4].Type, 5);
  EXPECT_FALSE(Rules::ParseHexLevelFile(std::string(8, '\n') + "05", 6, error).has_value());
  EXPECT_EQ(error, "line 9: \"05\" at position 0 is off the board");
  EXPECT_FALSE(Rules::ParseHexLevelFile(std::string(8, '\n') + "    00 00 00 00 00 05", 6, error).has_value());
  EXPECT_EQ(error, "line 9: \"05\" at position 9 is off the board");
}
