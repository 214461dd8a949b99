/*
 * Checks that tutorial script text becomes playable entries, that unplayable text is refused with
 * a reason, and that the shipped scripts can be played through. The reader gets its level data
 * through a callback, so the first two tests feed it in-memory records while the last one loads
 * real resources. That last test replays each entry on a set of filled cells, adding the cells of
 * one step after another and comparing them with the lines of the square or hex board.
 */
#include "game/input/TutorialScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "game/persistence/SaveGridText.h"
#include "game/scene/TutorialSetup.h"

namespace {

using Vantile::ReadTutorialScript;
using Vantile::TutorialEntry;
using Vantile::TutorialLevel;
using Vantile::Vector2Int;

// Only tray slot 0 holds a shape. That is why a step with ShapeIndex 0 is accepted below, index 1
// points at an empty slot, and index 3 lies outside the three slots.
const char* const Level = R"({"currentShapes":["Single","",""],"fittingGridPos":"","BannerTitle":"T","BannerText":"X"})";

// Plays the part of the resource loader: "L" gives a good level, "Broken" gives JSON cut off in
// the middle, and any other path gives no text. The error cases need these last two outcomes to be
// told apart.
std::optional<std::string> OneLevel(std::string_view path) {
  if (path == "L") return std::string(Level);
  if (path == "Broken") return std::string("[1, 2");
  return std::nullopt;
}

TEST(TutorialScript, ReadsEntriesStepsAndTheBannerKeys) {
  std::string error;
  const auto script = ReadTutorialScript(
      R"({"Entries": [{"Data": "L", "Shapes": [{"ShapeIndex": 0, "ShapeTargetCell": [3, 4],
          "HintCells": [[3, 4]], "GhostShapeTargetPositionOffset": [0.5, -1, 0]}]}]})",
      OneLevel, error);
  ASSERT_EQ(script.size(), 1u) << error;
  ASSERT_EQ(script[0].Shapes.size(), 1u);
  const auto& step = script[0].Shapes[0];
  EXPECT_EQ(step.ShapeIndex, 0);
  EXPECT_EQ(step.ShapeTargetCell, (Vector2Int{3, 4}));
  EXPECT_EQ(step.HintCells, (std::vector<Vector2Int>{{3, 4}}));
  EXPECT_FLOAT_EQ(step.GhostShapeTargetPositionOffset.x, 0.5f);
  EXPECT_FLOAT_EQ(step.GhostShapeTargetPositionOffset.y, -1);
  // Data holds the level's text rather than its path by now, so it can be parsed without asking
  // the loader again.
  const auto level = TutorialLevel::FromJson(script[0].Data);
  ASSERT_TRUE(level.has_value());
  EXPECT_EQ(level->BannerTitle, "T");
  EXPECT_EQ(level->BannerText, "X");
  EXPECT_EQ(level->currentShapes[0], "Single");
}

TEST(TutorialScript, AnUnplayableEntryMakesTheWholeScriptUnusableAndSaysWhy) {
  // A step with nothing wrong in it, so the cases using it fail for the fault they are about and
  // not for a bad step.
  const std::string step = R"({"ShapeIndex": 0, "ShapeTargetCell": [0, 0], "HintCells": [[0, 0]]})";
  struct Case {
    std::string text;
    std::string why;
  };
  // Each text has one fault, paired with a fragment of the message it must cause. In the last case
  // entry 0 is good and entry 1 has an offset of two numbers instead of three; the result must
  // still be empty, and the message counts entries from zero.
  const std::vector<Case> cases = {
      {"not json", "not a JSON object"},
      {R"({"Entries": []})", "no Entries"},
      {R"({"Entries": [{"Data": "Missing", "Shapes": [)" + step + "]}]}", "cannot be read"},
      {R"({"Entries": [{"Data": "Broken", "Shapes": [)" + step + "]}]}", "not a saved-game record"},
      {R"({"Entries": [{"Data": "L", "Shapes": []}]})", "no Shapes"},
      {R"({"Entries": [{"Data": "L", "Shapes": [{"ShapeIndex": 1, "ShapeTargetCell": [0, 0], "HintCells": [[0, 0]]}]}]})",
       "leaves empty"},
      {R"({"Entries": [{"Data": "L", "Shapes": [{"ShapeIndex": 3, "ShapeTargetCell": [0, 0], "HintCells": [[0, 0]]}]}]})",
       "not a tray slot"},
      {R"({"Entries": [{"Data": "L", "Shapes": [{"ShapeIndex": 0, "ShapeTargetCell": [0], "HintCells": [[0, 0]]}]}]})",
       "ShapeTargetCell"},
      {R"({"Entries": [{"Data": "L", "Shapes": [{"ShapeIndex": 0, "ShapeTargetCell": [0, 0], "HintCells": []}]}]})",
       "no HintCells"},
      {R"({"Entries": [{"Data": "L", "Shapes": [)" + step + R"(]}, {"Data": "L", "Shapes": [{"ShapeIndex": 0,
          "ShapeTargetCell": [0, 0], "HintCells": [[0, 0]], "GhostShapeTargetPositionOffset": [1, 2]}]}]})",
       "entry 1: a step's GhostShapeTargetPositionOffset"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_TRUE(ReadTutorialScript(c.text, OneLevel, error).empty()) << c.text;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " -> " << error;
  }
}

// The board's lines as cell sets: rows and columns of the square board; rows and both diagonal
// directions of the hex board (row y holds x from max(0, 4 - y) to min(8, 12 - y)).
std::vector<std::set<Vector2Int>> Lines(bool hex) {
  std::vector<std::set<Vector2Int>> lines;
  if (!hex) {
    for (int i = 0; i < 10; ++i) {
      std::set<Vector2Int> row, column;
      // Vector2Int is {x, y}, so {j, i} walks along row i and {i, j} walks down column i.
      for (int j = 0; j < 10; ++j) {
        row.insert({j, i});
        column.insert({i, j});
      }
      lines.push_back(row);
      lines.push_back(column);
    }
    return lines;
  }
  // Row 0 holds x 4 to 8, row 4 holds x 0 to 8 and row 8 holds x 0 to 4, which makes 61 cells.
  std::set<Vector2Int> cells;
  for (int y = 0; y < 9; ++y)
    for (int x = std::max(0, 4 - y); x <= std::min(8, 12 - y); ++x) cells.insert({x, y});
  // One k serves three kinds of line: y and x reach 8, while x + y runs from 4 to 12. Values of k
  // that match no cell give empty sets, which are dropped below, leaving nine lines in each
  // direction.
  for (int k = 0; k < 17; ++k) {
    std::set<Vector2Int> row, backward, forward;
    for (const Vector2Int& c : cells) {
      if (c.y == k) row.insert(c);
      if (c.x == k) backward.insert(c);
      if (c.x + c.y == k) forward.insert(c);
    }
    for (auto* line : {&row, &backward, &forward})
      if (!line->empty()) lines.push_back(*line);
  }
  return lines;
}

// The shipped scripts keep the rules the tutorial relies on: each step fills free cells, only an
// entry's last step completes a line, and that clear leaves the board empty for what comes next.
TEST(TutorialScript, TheShippedScriptsClearALineOnlyWithEachEntrysLastPieceAndLeaveTheBoardEmpty) {
  for (const bool hex : {false, true}) {
    const char* path = hex ? Vantile::Scene::TutorialSetup::HexScriptPath : Vantile::Scene::TutorialSetup::BlocksScriptPath;
    const auto text = engine::Resources::LoadText(path);
    ASSERT_TRUE(text.has_value()) << path;
    std::string error;
    const std::vector<TutorialEntry> script =
        ReadTutorialScript(*text, [](std::string_view p) { return engine::Resources::LoadText(p); }, error);
    ASSERT_EQ(script.size(), 3u) << path << ": " << error;
    const auto lines = Lines(hex);
    for (size_t e = 0; e < script.size(); ++e) {
      const auto level = TutorialLevel::FromJson(script[e].Data);
      ASSERT_TRUE(level.has_value());
      // Starts afresh for each entry from that entry's own level text; a level without a grid text
      // starts with an empty board.
      std::set<Vector2Int> filled;
      for (const auto& entry : Vantile::ParseGridEntries(level->fittingGridPos.value_or("")))
        filled.insert({entry.x, entry.y});
      for (size_t s = 0; s < script[e].Shapes.size(); ++s) {
        // insert reports false in second when the cell was already filled, by the level or by an
        // earlier step.
        for (const Vector2Int& c : script[e].Shapes[s].HintCells)
          EXPECT_TRUE(filled.insert(c).second) << path << " entry " << e << " step " << s << " fills a taken cell";
        // The first hint cell must be the target cell. Calling front() relies on the reader having
        // refused steps without hint cells.
        EXPECT_EQ(script[e].Shapes[s].HintCells.front(), script[e].Shapes[s].ShapeTargetCell);
        // Collects the cells of all full lines before judging the step, so lines that cross both
        // count. std::includes needs both ranges sorted the same way, which the sets provide.
        std::set<Vector2Int> cleared;
        for (const auto& line : lines)
          if (std::includes(filled.begin(), filled.end(), line.begin(), line.end())) cleared.insert(line.begin(), line.end());
        // Full lines are never taken out of filled, which is sound only because no step before the
        // last may complete one.
        const bool last = s + 1 == script[e].Shapes.size();
        EXPECT_EQ(!cleared.empty(), last) << path << " entry " << e << " step " << s;
        if (last) {
          EXPECT_EQ(cleared, filled) << path << " entry " << e << ": blocks stay after its clear";
        }
      }
    }
  }
}

}  // namespace
