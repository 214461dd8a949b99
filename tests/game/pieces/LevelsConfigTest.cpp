/*
 * Checks the table of levels: how JSON text becomes rows with numbers and running totals, how a
 * score or an index picks a row, and what is made up where the table has none. Square and hex
 * boards keep separate lists, picked by a bool. Levels past the end carry on from the last total
 * at 500 points each, and totals stop at the largest int. Text of the wrong shape gives no table
 * and one log line.
 */
#include "game/pieces/LevelsConfig.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/Log.h"
#include "game/pieces/LevelsConfigService.h"

using Vantile::LevelConfig;
using Vantile::LevelsConfig;
using Vantile::LevelsConfigService;

namespace {

// Square rows of 100, 200 and 300 points (stale Level and total keys are overwritten); one hex row.
constexpr const char* kTable = R"({
  "BlocksLevels": [
    {"UUID": "first", "Points": 100, "Messages": ["a", "b"], "Level": 7, "TotalRequiredPoints": 9},
    {"UUID": "", "Points": 200, "Messages": ["c"]},
    {"UUID": "third", "Points": 300, "Messages": ["d", "e"]}],
  "HexLevels": [{"UUID": "h", "Points": 40, "Messages": ["x"]}]})";

// A failed parse is reported, but the caller still gets an empty table, because a function that
// returns a value cannot use ASSERT.
LevelsConfig Table() {
  auto config = LevelsConfigService::ParseLevelsConfig(kTable);
  EXPECT_TRUE(config.has_value());
  return config.value_or(LevelsConfig{});
}

TEST(LevelsConfig, RowsGetTheirNumberAndRunningTotalFromTheirOrder) {
  const LevelsConfig config = Table();
  // The first row's stored 7 and 9 must give way to level 1 and total 100. The totals add up
  // within one board's list: 100, 100 + 200 = 300, 300 + 300 = 600, while the hex list starts
  // afresh at 40.
  const auto& rows = config.GetLevelsConfiguration(false);
  ASSERT_EQ(rows.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rows[static_cast<size_t>(i)].Level, i + 1);
  EXPECT_EQ(rows[0].TotalRequiredPoints, 100);
  EXPECT_EQ(rows[1].TotalRequiredPoints, 300);
  EXPECT_EQ(rows[2].TotalRequiredPoints, 600);
  EXPECT_EQ(rows[0].UUID, "first");
  EXPECT_EQ(rows[2].Messages, (std::vector<std::string>{"d", "e"}));
  ASSERT_EQ(config.GetLevelsConfiguration(true).size(), 1u);
  EXPECT_EQ(config.GetLevelsConfiguration(true)[0].TotalRequiredPoints, 40);
}

TEST(LevelsConfig, TheLevelOfAScoreIsTheLastRowItsTotalReaches) {
  const LevelsConfig config = Table();
  // A total counts as reached when the score equals it: 299 is level 1 and 300 is level 2. Scores
  // below the first total still give level 1, and those past the last total stay on the last row.
  const std::pair<int, int> cases[] = {{0, 1}, {50, 1}, {100, 1}, {299, 1}, {300, 2}, {599, 2}, {600, 3}, {5000, 3}};
  for (auto [score, level] : cases) EXPECT_EQ(config.GetLevelConfigByScore(score, false).Level, level) << score;
  EXPECT_EQ(config.GetLevelConfigByScore(1000, true).Level, 1);
}

TEST(LevelsConfig, LevelsPastTheTableAreGeneratedWithTheDefaultPoints) {
  const LevelsConfig config = Table();
  // Level 5 is two past the three rows, so its total is 600 + 2 * 500 = 1600.
  const LevelConfig fifth = config.GenerateDefaultConfigForLevelNumber(5, false);
  EXPECT_EQ(fifth.Level, 5);
  EXPECT_EQ(fifth.Points, 500);
  EXPECT_EQ(fifth.TotalRequiredPoints, 1600);
  EXPECT_TRUE(fifth.UUID.empty());
  EXPECT_TRUE(fifth.Messages.empty());

  // These calls take an index from 0, not a level number: index 1 is level 2, whose UUID is empty,
  // and index 3 is the first generated row, with 600 + 500 = 1100. On the hex list index 1 is
  // already generated, with 40 + 500 = 540.
  EXPECT_EQ(config.GetLevelConfigOrCreateDefault(1, false).UUID, "");
  EXPECT_EQ(config.GetLevelConfigOrCreateDefault(2, false).UUID, "third");
  EXPECT_EQ(config.GetLevelConfigOrCreateDefault(3, false).TotalRequiredPoints, 1100);
  EXPECT_EQ(config.GetLevelConfigOrCreateDefault(4, false).TotalRequiredPoints, 1600);
  EXPECT_EQ(config.GetLevelConfigOrCreateDefault(1, true).TotalRequiredPoints, 540);
  // Unlike the call above, this lookup makes nothing up: the first index past the table and a
  // negative one both give no row.
  EXPECT_FALSE(config.GetLevelConfigOrNullByIndex(3, false).has_value());
  EXPECT_FALSE(config.GetLevelConfigOrNullByIndex(-1, false).has_value());
}

TEST(LevelsConfig, WithoutATableEveryLevelIsGenerated) {
  const LevelsConfig empty;
  EXPECT_EQ(empty.GetLevelConfigOrCreateDefault(0, false).TotalRequiredPoints, 500);
  EXPECT_EQ(empty.GetLevelConfigOrCreateDefault(2, true).TotalRequiredPoints, 1500);
  // With no rows the total of level n is n * 500, so 1000 reaches level 2 and 1600 is past the
  // 1500 of level 3.
  const std::pair<int, int> cases[] = {{0, 1}, {499, 1}, {999, 1}, {1000, 2}, {1600, 3}};
  for (auto [score, level] : cases) EXPECT_EQ(empty.GetLevelConfigByScore(score, false).Level, level) << score;
}

TEST(LevelsConfig, ATableOfTheWrongShapeIsLoggedAndReadsAsNone) {
  // In order: empty text, broken JSON, a list at the top, a board that is not a list, points as
  // text, points left out, points of zero, a number as UUID, a number among the messages, and a
  // row that is not an object. One bad entry is enough to refuse the whole table.
  const char* cases[] = {
      "",
      "{not json",
      "[]",
      R"({"BlocksLevels": {}})",
      R"({"BlocksLevels": [{"UUID": "a", "Points": "100", "Messages": []}]})",
      R"({"BlocksLevels": [{"UUID": "a", "Messages": []}]})",
      R"({"BlocksLevels": [{"UUID": "a", "Points": 0, "Messages": []}]})",
      R"({"HexLevels": [{"UUID": 5, "Points": 10, "Messages": []}]})",
      R"({"HexLevels": [{"UUID": "a", "Points": 10, "Messages": ["ok", 3]}]})",
      R"({"HexLevels": [7]})",
  };
  // The failures below are expected, so they are kept out of the test output; the listener still
  // receives them.
  engine::Log::SetEchoToStderr(false);
  for (const char* text : cases) {
    std::vector<std::string> lines;
    const int id = engine::Log::AddListener([&lines](engine::LogLevel, const std::string& l) { lines.push_back(l); });
    EXPECT_FALSE(LevelsConfigService::ParseLevelsConfig(text).has_value()) << text;
    // Taken off before the ASSERT, which can leave the function while the listener still refers to
    // the local vector.
    engine::Log::RemoveListener(id);
    ASSERT_EQ(lines.size(), 1u) << text;
    EXPECT_NE(lines[0].find("Failed to parse levels scores json"), std::string::npos) << lines[0];
  }
  engine::Log::SetEchoToStderr(true);
}

// Running totals are held at the largest int; the levels generated past such a table, and a level
// number as large as a damaged save can hold, stay there instead of wrapping round to negative.
TEST(LevelsConfig, TotalsPastTheIntLimitStayAtIt) {
  // Only the points are given: a row may leave out its UUID and messages. The third total would be
  // 3000000000, above the largest int of 2147483647.
  const auto config = LevelsConfigService::ParseLevelsConfig(
      R"({"BlocksLevels": [{"Points": 1000000000}, {"Points": 1000000000}, {"Points": 1000000000}]})");
  ASSERT_TRUE(config.has_value());
  const LevelsConfig empty;
  // Index 2 is the last row of the table, while 3 and 40 are generated after it. INT_MAX - 1 is
  // the largest index whose level number, one higher, still fits an int.
  const struct {
    const LevelsConfig& table;
    int index;
  } cases[] = {{*config, 2}, {*config, 3}, {*config, 40}, {empty, INT_MAX - 1}, {*config, INT_MAX - 1}};
  for (const auto& c : cases) {
    const LevelConfig row = c.table.GetLevelConfigOrCreateDefault(c.index, false);
    EXPECT_EQ(row.Level, c.index + 1);
    EXPECT_EQ(row.TotalRequiredPoints, INT_MAX) << c.index;
  }
}

// The table the game ships: both boards climb slowly through at least 30 levels, each with texts.
TEST(LevelsConfig, TheShippedTableHasThirtyLevelsPerBoardWithMessages) {
  const auto config = LevelsConfigService().GetLevelsConfig();
  ASSERT_TRUE(config.has_value());
  for (bool hex : {false, true}) {
    const auto& rows = config->GetLevelsConfiguration(hex);
    ASSERT_GE(rows.size(), 30u) << hex;
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_GE(rows[i].Messages.size(), 2u) << hex << " level " << i + 1;
      for (const auto& message : rows[i].Messages) EXPECT_FALSE(message.empty());
      // The index starts at 0, so the first pair compared is level 3 against level 2; the step
      // from level 1 to level 2 is left free. From there a level may ask for 0 to 100 points more
      // than the one before.
      if (i >= 2) {
        EXPECT_GE(rows[i].Points, rows[i - 1].Points) << hex << " level " << i + 1;
        EXPECT_LE(rows[i].Points - rows[i - 1].Points, 100) << hex << " level " << i + 1;
      }
    }
  }
}

}  // namespace
