/*
 * Checks the compact grid text of a save, where each block is a group of numbers joined by
 * underscores and the groups are joined by commas. Parsed entries are turned into a plain string
 * to compare them, and warnings are counted through a log listener.
 */
#include "game/persistence/SaveGridText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"

namespace {

using Vantile::GridEntry;

// Prints y before x, the same order as in the text, so 0_3_2_0 shows up as (0 3 2 0).
std::string Entries(const std::vector<GridEntry>& entries) {
  std::string text;
  for (const GridEntry& e : entries)
    text += "(" + std::to_string(e.y) + " " + std::to_string(e.x) + " " + std::to_string(e.sprite) + " " +
            std::to_string(e.state) + ")";
  return text;
}

TEST(SaveGridText, WritesFourNumbersPerBlockJoinedWithCommas) {
  EXPECT_EQ(Vantile::FormatGridEntries({}), "");
  EXPECT_EQ(Vantile::FormatGridEntries({{0, 3, 2, 0}, {0, 4, 2, 1}, {9, 9, 6, 3}}), "0_3_2_0,0_4_2_1,9_9_6_3");
}

// A group needs three or four whole numbers. Of the six groups in the long case five break that
// rule and cost one warning each, while empty groups between commas are skipped silently. A state
// of 7 is not accepted, but the block is kept with state -1.
TEST(SaveGridText, ReadsNewAndOlderEntriesAndSkipsWhatItCannotRead) {
  struct Case {
    const char* text;
    const char* entries;
    int warnings;
  };
  const Case cases[] = {
      {"", "", 0},
      {"0_3_2_0,0_4_2_1", "(0 3 2 0)(0 4 2 1)", 0},
      // Older files: no state; the block keeps its state on creation.
      {"5_2_3", "(5 2 3 -1)", 0},
      {",,5_2_3,", "(5 2 3 -1)", 0},
      // Off the board is the layout's business, not the text's.
      {"0_12_2_0,-1_0_1_0", "(0 12 2 0)(-1 0 1 0)", 0},
      {"1_2,1_2_3_4_5,a_1_2,1__2,1_2_3_,0_0_1_0", "(0 0 1 0)", 5},
      {"0_0_1_7", "(0 0 1 -1)", 1},
  };
  engine::Log::SetEchoToStderr(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int warnings = 0;
    const int id = engine::Log::AddListener([&](engine::LogLevel level, const std::string&) {
      warnings += level == engine::LogLevel::Warning ? 1 : 0;
    });
    const auto entries = Vantile::ParseGridEntries(c.text);
    engine::Log::RemoveListener(id);
    EXPECT_EQ(Entries(entries), c.entries);
    EXPECT_EQ(warnings, c.warnings);
  }
  engine::Log::SetEchoToStderr(true);
}

}  // namespace
