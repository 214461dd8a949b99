/*
 * Checks the JSON form of a saved game in both directions. Writing must give an exact text with a
 * fixed key order, and reading must cope with keys that are absent, mistyped or too large. Only
 * text that is not a JSON object gives no record at all.
 */
#include "game/persistence/LevelStateProps.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace {

using Vantile::LevelStateProps;

TEST(LevelStateProps, ResetRecordHasTheFileFormOfANewRecord) {
  EXPECT_EQ(LevelStateProps{}.ToJson(),
            R"({"gameInProgress":false,"score":0,"levelScoreProgress":0,"levelNumber":0,)"
            R"("currentShapes":["","",""],"fittingGridPos":null})");
}

// The output is compared with the input as text, so key order, spacing and the empty middle slot
// must all survive.
TEST(LevelStateProps, GameInProgressRoundTripsInFieldOrder) {
  const std::string text =
      R"({"gameInProgress":true,"score":46,"levelScoreProgress":46,"levelNumber":1,)"
      R"("currentShapes":["NameA","","NameB"],"fittingGridPos":"0_3_2_0,0_4_2_1"})";
  auto props = LevelStateProps::FromJson(text);
  ASSERT_TRUE(props);
  EXPECT_TRUE(props->gameInProgress);
  EXPECT_EQ(props->score, 46);
  EXPECT_EQ(props->currentShapes[2], "NameB");
  EXPECT_EQ(props->fittingGridPos, "0_3_2_0,0_4_2_1");
  EXPECT_EQ(props->ToJson(), text);
}

// Faults are handled value by value: the text score stays 0, the number 3 in the tray leaves that
// slot empty, and a numeric grid stays unset. The good level number beside them is still read, and
// the unknown key is ignored.
TEST(LevelStateProps, MissingKeysAndWrongTypesKeepTheirValuesOnCreation) {
  auto props = LevelStateProps::FromJson(
      R"({"score":"lots","levelNumber":7,"currentShapes":["A",3],"fittingGridPos":12,"extra":1})");
  ASSERT_TRUE(props);
  EXPECT_FALSE(props->gameInProgress);
  EXPECT_EQ(props->score, 0);
  EXPECT_EQ(props->levelNumber, 7);
  EXPECT_EQ(props->currentShapes[0], "A");
  EXPECT_EQ(props->currentShapes[1], "");
  EXPECT_FALSE(props->fittingGridPos);
}

TEST(LevelStateProps, IntegersBeyondAnIntAreLoggedAndClamped) {
  const std::pair<const char*, int> cases[] = {
      {R"({"score":18446744073709551615})", INT_MAX},
      {R"({"score":99999999999})", INT_MAX},
      {R"({"score":-99999999999})", INT_MIN},
  };
  // The warnings are expected here, so they are kept off the test output and caught by the
  // listener instead.
  engine::Log::SetEchoToStderr(false);
  for (const auto& [text, score] : cases) {
    SCOPED_TRACE(text);
    std::vector<std::string> lines;
    const int id = engine::Log::AddListener([&](engine::LogLevel, const std::string& l) { lines.push_back(l); });
    auto props = LevelStateProps::FromJson(text);
    engine::Log::RemoveListener(id);
    ASSERT_TRUE(props);
    EXPECT_EQ(props->score, score);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("out of range"), std::string::npos) << lines[0];
  }
  engine::Log::SetEchoToStderr(true);
}

TEST(LevelStateProps, TextThatIsNotAnObjectGivesNoRecord) {
  // "null", "[1,2]" and "42" are valid JSON but not objects; the other two texts do not parse.
  for (const char* text : {"null", "", "[1,2]", "{\"score\":", "42"}) EXPECT_FALSE(LevelStateProps::FromJson(text)) << text;
}

}  // namespace
