/*
 * Checks single expectations against a state written as JSON, without running a game. Each case
 * builds an Expectation from a dotted path, an operator and a JSON value, and calls Check, which
 * returns nothing when it holds and a reason when it does not. The tables cover the operators,
 * then paths and types that cannot be compared, then text that is not valid UTF-8.
 */
#include "driver/Expectation.h"

#include <gtest/gtest.h>

using driver::Expectation;
using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Shared by the first two tests and never changed. It holds a null, a nested array and an object
// so that paths can lead into each kind.
const ordered_json kState = ordered_json::parse(R"({
  "frame": 60, "time": 1.0, "screen": "game", "board": null,
  "tray": [{"name": "L3", "cells": [[0, 0], [1, 0]]}, null, {"name": "I2"}],
  "panels": {"pause": true, "score": false},
  "sounds": ["click", "lineClear"]
})");

TEST(ExpectationTest, OperatorsOnJsonValues) {
  struct Case {
    const char* path;
    const char* op;
    const char* value;
    bool holds;
  };
  // Numbers compare by value, so 60 equals 60.0 but not the string "60". Objects match even when
  // the keys are written in another order. "contains" looks for a substring in a string, an
  // element in an array and a key in an object.
  const Case cases[] = {
      {"frame", "==", "60", true},
      {"frame", "==", "60.0", true},
      {"frame", "!=", "61", true},
      {"frame", "<", "61", true},
      {"frame", "<", "60", false},
      {"frame", "<=", "60", true},
      {"frame", ">", "59.5", true},
      {"frame", ">=", "61", false},
      {"time", "==", "1", true},
      {"screen", "==", "\"game\"", true},
      {"screen", "!=", "\"main\"", true},
      {"screen", "<", "\"main\"", true},
      {"screen", "contains", "\"am\"", true},
      {"board", "==", "null", true},
      {"tray.0.name", "==", "\"L3\"", true},
      {"tray.0.cells", "==", "[[0,0],[1,0]]", true},
      {"tray.0.cells", "contains", "[1,0]", true},
      {"tray.1", "==", "null", true},
      {"tray.2.name", "!=", "\"L3\"", true},
      {"panels.pause", "==", "true", true},
      {"panels", "==", "{\"score\": false, \"pause\": true}", true},
      {"panels", "contains", "\"score\"", true},
      {"panels", "contains", "\"skins\"", false},
      {"sounds", "contains", "\"lineClear\"", true},
      {"sounds", "contains", "\"gameOver\"", false},
      {"frame", "==", "\"60\"", false},
  };
  for (const auto& c : cases) {
    // ParseOp's result is used without a check, so a case may name only operators it knows.
    Expectation e{c.path, *Expectation::ParseOp(c.op), json::parse(c.value)};
    auto failure = e.Check(kState);
    EXPECT_EQ(!failure.has_value(), c.holds) << c.path << " " << c.op << " " << c.value << ": " << failure.value_or("");
  }
}

TEST(ExpectationTest, MissingPathsAndUnorderableValuesFailWithAReason) {
  struct Case {
    const char* path;
    const char* op;
    const char* value;
    const char* reason;
  };
  // The tray has entries 0 to 2, so index 3 is missing, as is a name used on an array or a number.
  // A missing path fails with its own reason rather than counting as null.
  const Case cases[] = {
      {"score", "==", "0", "the state has no score"},
      {"tray.3.name", "==", "\"L3\"", "the state has no tray.3.name"},
      {"tray.x", "==", "1", "the state has no tray.x"},
      {"frame.x", "==", "1", "the state has no frame.x"},
      {"screen", "<", "3", "cannot order"},
      {"frame", "contains", "6", "cannot contain"},
      {"frame", "==", "61", "found 60"},
  };
  for (const auto& c : cases) {
    Expectation e{c.path, *Expectation::ParseOp(c.op), json::parse(c.value)};
    auto failure = e.Check(kState);
    ASSERT_TRUE(failure.has_value()) << c.path;
    EXPECT_NE(failure->find(c.reason), std::string::npos) << *failure;
  }
}

// Log lines reach the state's "errors" with whatever bytes a path or a name held; a failed check
// still reports what it found (bad bytes shown as U+FFFD) instead of throwing out of the driver.
TEST(ExpectationTest, FoundValuesWithBadBytesAreReportedNotThrown) {
  ordered_json state;
  // The byte 0xff cannot occur in UTF-8, and the JSON library's default dump throws on such text,
  // so the report has to replace it.
  state["errors"] = ordered_json::array({"Could not create the data folder '/dev/null/v\xff'"});
  state["name"] = "bad\xfe";
  struct Case {
    const char* path;
    const char* op;
    const char* value;
    const char* reason;
  };
  const Case cases[] = {
      {"errors", "==", "[]", "found [\"Could not create the data folder '/dev/null/v\xef\xbf\xbd'\"]"},
      {"errors.0", "<", "1", "cannot order"},
      {"name", "contains", "1", "cannot contain"},
      {"name", "==", "\"bad\"", "found \"bad\xef\xbf\xbd\""},
  };
  for (const auto& c : cases) {
    Expectation e{c.path, *Expectation::ParseOp(c.op), json::parse(c.value)};
    std::optional<std::string> failure;
    // The result is declared outside the macro so that it can still be examined after the no-throw
    // check.
    ASSERT_NO_THROW(failure = e.Check(state)) << c.path;
    ASSERT_TRUE(failure.has_value()) << c.path;
    EXPECT_NE(failure->find(c.reason), std::string::npos) << *failure;
  }
}

}  // namespace
