/*
 * Checks how a saved game turns into text and back: ToJson writes a record with its fields in a
 * fixed order, and FromJson reads one, keeping defaults for what it cannot use. Text that is no
 * JSON object gives no record, while an object with bad or missing values still gives one.
 * Out-of-range numbers and odd keys are also logged, and the tests catch those lines with a
 * listener held around a single FromJson call.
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

// The board text is optional and is written as null while unset, which differs from an empty
// string. The three shape names are written even when empty.
TEST(LevelStateProps, ResetRecordHasTheFileFormOfANewRecord) {
  EXPECT_EQ(LevelStateProps{}.ToJson(),
            R"({"gameInProgress":false,"score":0,"levelScoreProgress":0,"levelNumber":0,)"
            R"("currentShapes":["","",""],"fittingGridPos":null})");
}

// The empty name in the middle has to keep its place, or "NameB" would move to another slot.
// Comparing the whole text also fixes the order of the fields and the absence of spaces.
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

// Bad values are passed over one by one: in ["A",3] the "A" is taken and the 3 leaves its slot
// empty, and the good levelNumber is read although the score before it is text.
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

// Values no game can go on from (a score the next clear would overflow, a negative score or
// progress, a level far below the first) are brought into the playable range with one line each.
TEST(LevelStateProps, IntegersBeyondThePlayableRangeAreLoggedAndClamped) {
  constexpr int kMax = LevelStateProps::kMaxScore;
  struct Case {
    const char* text;
    // A pointer to the member under test, so one loop can check three different fields.
    int LevelStateProps::*field;
    int kept;
  };
  // The first score is the largest unsigned 64-bit number, the second fits 64 bits but no int, and
  // 2147483647 fits an int yet still lies above kMaxScore. Each must be clamped towards its own
  // side, without wrapping round on the way to int.
  const Case cases[] = {
      {R"({"score":18446744073709551615})", &LevelStateProps::score, kMax},
      {R"({"score":99999999999})", &LevelStateProps::score, kMax},
      {R"({"score":-99999999999})", &LevelStateProps::score, 0},
      {R"({"score":2147483647})", &LevelStateProps::score, kMax},
      {R"({"score":-5})", &LevelStateProps::score, 0},
      {R"({"levelScoreProgress":2147483647})", &LevelStateProps::levelScoreProgress, kMax},
      {R"({"levelScoreProgress":-2147483648})", &LevelStateProps::levelScoreProgress, 0},
      {R"({"levelNumber":-2147483648})", &LevelStateProps::levelNumber, 0},
  };
  // These lines are expected, so they are kept off stderr. The listener still receives them.
  engine::Log::SetEchoToStderr(false);
  for (const auto& [text, field, kept] : cases) {
    SCOPED_TRACE(text);
    std::vector<std::string> lines;
    const int id = engine::Log::AddListener([&](engine::LogLevel, const std::string& l) { lines.push_back(l); });
    auto props = LevelStateProps::FromJson(text);
    // Removed before the assertions, since a failed ASSERT returns at once and the listener refers
    // to this pass's `lines`.
    engine::Log::RemoveListener(id);
    ASSERT_TRUE(props);
    EXPECT_EQ((*props).*field, kept);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("out of range"), std::string::npos) << lines[0];
  }
  engine::Log::SetEchoToStderr(true);
}

// A saved-game file with keys the game never writes, or with none of its keys, says so once.
TEST(LevelStateProps, ASavedGameWithUnknownKeysOrNoneOfItsKeysIsLoggedOnce) {
  // The second text has two unknown keys, and both must be named in the same single line.
  const std::pair<const char*, const char*> cases[] = {
      {"{}", "none of the keys"},
      {R"({"score":3,"colour":"red","size":2})", R"("colour", "size" are unknown)"},
  };
  engine::Log::SetEchoToStderr(false);
  for (const auto& [text, says] : cases) {
    SCOPED_TRACE(text);
    std::vector<std::string> lines;
    const int id = engine::Log::AddListener([&](engine::LogLevel, const std::string& l) { lines.push_back(l); });
    auto props = LevelStateProps::FromJson(text, true);
    engine::Log::RemoveListener(id);
    ASSERT_TRUE(props);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(says), std::string::npos) << lines[0];
  }
  engine::Log::SetEchoToStderr(true);
}

// "null", "42" and "[1,2]" are valid JSON but no objects, and the other two do not parse. The
// result is empty for all five, unlike "{}", which gives a record of defaults.
TEST(LevelStateProps, TextThatIsNotAnObjectGivesNoRecord) {
  for (const char* text : {"null", "", "[1,2]", "{\"score\":", "42"}) EXPECT_FALSE(LevelStateProps::FromJson(text)) << text;
}

}  // namespace
