// The saved game in the real scene: what a capture writes, what a restore lays out from the file
// a launch finds, and a game played, quit and launched again in the same data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "driver/HeadlessPlatform.h"
#include "driver/ScriptRunner.h"
#include "engine/Log.h"
#include "game/base/GameData.h"
#include "game/persistence/SaveGameManager.h"
#include "game/persistence/WorkerCount.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/ui/MainScreenController.h"
#include "game/ui/NoMoreMovesPanel.h"
#include "app/PlayedTutorials.h"

using namespace driver;
using nlohmann::json;

namespace {

// The record written when no game is being played. Tests compare it with the file as one string,
// so field order and spacing count; it also serves as input for a launch that has nothing to
// resume.
constexpr const char* kReset =
    R"({"gameInProgress":false,"score":0,"levelScoreProgress":0,"levelNumber":0,)"
    R"("currentShapes":["","",""],"fittingGridPos":null})";

// Launches the game more than once in a single test. The data folder, options and platform stay
// for the whole test while the runner is replaced, so the save files are what one launch hands to
// the next.
class SavedGameScene : public ::testing::Test {
 protected:
  // The process id keeps test processes that run side by side out of each other's folder, and the
  // first removal clears what an earlier process with the same id may have left.
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    dir_ = std::filesystem::path(::testing::TempDir()) / ("savedgame_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    options_.dataDir = dir_.string();
  }
  void TearDown() override {
    // The runner goes before the folder it works in is deleted.
    runner_.reset();
    std::filesystem::remove_all(dir_);
    engine::Log::SetEchoToStderr(true);
  }
  // A new process on the same data folder: its start-up looks for the newest save again.
  void Launch(const std::string& body) {
    // The old runner must end before the new one starts. The launch flag is static and outlives
    // the runner, so it is set again by hand to make this count as a fresh start. Clearing the
    // error text keeps messages of the previous launch out of this one's failure output.
    runner_.reset();
    Vantile::Controllers::MainScreenController::_appLaunch = true;
    err_.str("");
    runner_.emplace(options_, 1, platform_, MakeGameHooks(), out_, err_);
    // The body runs after the launch has settled. A failed assertion here leaves only this helper;
    // the calling test goes on.
    ASSERT_EQ(Run(testutil::kPlayedTutorials + "launch\nsettle\n" + body), 0) << err_.str();
  }
  // With afterLaunch the text continues a running game and must hold no launch of its own. A
  // script that does not parse records a failure and gives -1, which a caller expecting 0 also
  // rejects.
  int Run(const std::string& text, bool afterLaunch = false) {
    std::string error;
    auto script = Script::Parse(text, error, afterLaunch);
    EXPECT_TRUE(script) << error;
    return script ? runner_->Run(*script) : -1;
  }
  json State() { return runner_->state().Build(); }
  // Waits for the background workers first, since a save may still be on its way to disk and would
  // be read missing or half written. A file that does not exist reads as an empty string.
  std::string File(const std::string& name) {
    Vantile::Util::WorkerCount::WaitUntilIdle();
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void WriteFile(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
  // The board's filled cells by (x, y): [sprite, state].
  static std::map<std::pair<int, int>, json> Filled(const json& state) {
    std::map<std::pair<int, int>, json> filled;
    // A cell is listed as x, y, filled, sprite, state: [3, 0, 1, 2, 0] becomes (3, 0) with [2, 0],
    // and a cell whose third value is not 1 is left out.
    for (const json& c : state["board"]["cells"])
      if (c[2] == 1) filled[{c[0].get<int>(), c[1].get<int>()}] = json::array({c[3], c[4]});
    return filled;
  }

  std::filesystem::path dir_;
  DriverOptions options_;
  HeadlessPlatform platform_;
  std::ostringstream out_, err_;
  std::optional<ScriptRunner> runner_;
};

TEST_F(SavedGameScene, ACaptureWritesBoardTrayScoreAndLevelInTheFileForm) {
  // The script gives x before y, but the file stores y_x_sprite_state: "debug board 3 0 2 0" must
  // be saved as 0_3_2_0.
  Launch(
      "tap blocks\nsettle\ndebug clear\ndebug board 3 0 2 0\ndebug board 4 0 2 1\ndebug board 9 9 6 3\n"
      "debug tray 0 Line5\ndebug tray 1 Single\ndebug tray 2 CornerSmall\nframes 2\n");
  ShapeManagerScript* tray = ShapeManagerScript::Instance();
  ASSERT_NE(tray, nullptr);
  // Empties the middle slot by hand, both the piece and the slot's flag, so that the capture has a
  // free slot to write as an empty name between two named ones.
  if (engine::GameObject* piece = tray->currentShapes[1].Get()) runner_->world().Destroy(piece);
  tray->SetShapeFreePosition(1);
  SaveGameManager::Instance()->SaveState();
  EXPECT_EQ(File("BlocksGameState.json"),
            R"({"gameInProgress":true,"score":0,"levelScoreProgress":0,"levelNumber":1,)"
            R"("currentShapes":["Line5","","CornerSmall"],"fittingGridPos":"0_3_2_0,0_4_2_1,9_9_6_3"})");

  Vantile::UI::NoMoreMovesPanel* noMoreMoves = Vantile::UI::NoMoreMovesPanel::Instance();
  ASSERT_NE(noMoreMoves, nullptr);
  noMoreMoves->Show();
  runner_->RunFrames(1);
  ASSERT_TRUE(noMoreMoves->Active());
  SaveGameManager::Instance()->SaveState();
  EXPECT_EQ(File("BlocksGameState.json"),
            R"({"gameInProgress":true,"score":0,"levelScoreProgress":0,"levelNumber":1,)"
            R"("currentShapes":["Line5","","CornerSmall"],"fittingGridPos":"0_3_2_0,0_4_2_1,9_9_6_3"})")
      << "the revive offer shows: the game as it stands, so that a relaunch comes back to its end";

  noMoreMoves->Hide();
  runner_->RunFrames(30);
  ASSERT_FALSE(noMoreMoves->Active());
  SaveGameManager::Instance()->SaveState();
  // Makes sure the file holds a real game beforehand; otherwise the next check could pass on a
  // reset record that was already there.
  ASSERT_NE(File("BlocksGameState.json"), kReset);
  // Clearing this flag is the only change between the two captures, so it alone decides that the
  // reset record is written.
  Vantile::GameData::PlayingGame = false;
  SaveGameManager::Instance()->SaveState();
  EXPECT_EQ(File("BlocksGameState.json"), kReset) << "no game is played: the reset record";
  EXPECT_FALSE(std::filesystem::exists(dir_ / "HexGameState.json"));
}

TEST_F(SavedGameScene, ALaunchRestoresWhatTheFileHoldsAndSkipsWhatItCannotLayOut) {
  struct Case {
    const char* name;
    const char* file;
    bool restored;  // else no game to resume: the main screen, and the mode then starts a new game
                    // (empty board, level 1, three dealt pieces)
    int score, level, progress;
    std::map<std::pair<int, int>, json> blocks;
    bool byScore;  // the level follows from the score of a file from before levels
  };
  // In the first case "5_2_3" has no state and lands at x 2, y 5 with state 0. "0_12_2_0" lies at
  // x 12, off the board, and is dropped, as are the empty entry and the one with sprite 9. Only
  // "0_0_6_1" and the short entry remain.
  const Case cases[] = {
      {"older entries, off the board, unknown tray names",
       R"({"gameInProgress":true,"score":120,"levelScoreProgress":30,"levelNumber":3,)"
       R"("currentShapes":["NoSuchPiece","","Line5"],"fittingGridPos":"5_2_3,0_12_2_0,0_0_6_1,,3_1_9_0"})",
       true, 120, 3, 30, {{{2, 5}, json::array({3, 0})}, {{0, 0}, json::array({6, 1})}}, false},
      {"from before levels", R"({"gameInProgress":true,"score":1200,"fittingGridPos":"0_0_1_0"})", true, 1200, 0, 0,
       {{{0, 0}, json::array({1, 0})}}, true},
      {"null", "null", false, 0, 1, 0, {}, false},
      {"the reset record", kReset, false, 0, 1, 0, {}, false},
      {"no game in progress and no score",
       R"({"gameInProgress":false,"score":0,"levelNumber":4,"currentShapes":["","",""],"fittingGridPos":"0_0_1_0"})",
       false, 0, 1, 0, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty folder, so the launch finds this file and no save from the
    // case before.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    WriteFile("BlocksGameState.json", c.file);
    Launch("");
    if (!c.restored) {
      EXPECT_EQ(State()["screen"], "main") << "a save without a game in progress resumes nothing";
      ASSERT_EQ(Run("tap blocks\nsettle\n", true), 0) << err_.str();
    }
    const json state = State();
    EXPECT_EQ(state["screen"], "game");
    EXPECT_EQ(state["mode"], "blocks");
    EXPECT_EQ(state["score"], c.score);
    // A file from before levels holds no level to compare with, so its case is checked through the
    // event further down instead.
    if (!c.byScore) {
      EXPECT_EQ(state["level"], c.level);
      EXPECT_EQ(state["levelProgress"], c.progress);
    }
    EXPECT_EQ(Filled(state), c.blocks);
    for (int i = 0; i < 3; ++i) {
      ASSERT_FALSE(state["tray"][i].is_null()) << "slot " << i;
      // A game resumed by a launch gets a Single in each slot whatever the file names: even the
      // Line5 of the first case does not come back.
      if (c.restored) {
        EXPECT_EQ(state["tray"][i]["name"], "Single") << "slot " << i;
      }
    }
    const json& events = state["events"];
    // Compares two truths, so the event must be present for the old file and absent for the
    // others.
    EXPECT_EQ(std::find(events.begin(), events.end(), "loaded_level_by_score") != events.end(), c.byScore);
    EXPECT_EQ(state["errors"], json::array());
  }
}

TEST_F(SavedGameScene, UnknownTrayNamesLeaveTheirSlotsTakenAndEmpty) {
  Launch("tap blocks\nsettle\n");
  ShapeManagerScript* tray = ShapeManagerScript::Instance();
  ASSERT_NE(tray, nullptr);
  // Loads straight into a cleared tray, without a relaunch, so the names in the text decide the
  // pieces: here Line5 does appear in its slot.
  tray->ResetShapeManager();
  SaveGameManager::Instance()->LoadGameData(std::string(
      R"({"gameInProgress":true,"score":5,"currentShapes":["NoSuchPiece","","Line5"],"fittingGridPos":""})"));
  runner_->RunFrames(1);
  const json state = State();
  EXPECT_TRUE(state["tray"][0].is_null());
  EXPECT_TRUE(state["tray"][1].is_null());
  EXPECT_EQ(state["tray"][2]["name"], "Line5");
  // Taken and filled are separate things: slots 0 and 1 show no piece, yet none of the three
  // counts as free.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(tray->isFreePosition[static_cast<size_t>(i)]) << "slot " << i;
}

TEST_F(SavedGameScene, AGamePlayedAndQuitComesBackOnTheNextLaunch) {
  Launch("tap blocks\nsettle\nbot 6\nsettle\n");
  const json before = State();
  // Guards against an empty comparison: with no score and no blocks, a launch that restored
  // nothing could look like a match. The state is a copy, so it survives the end of the first
  // runner.
  ASSERT_EQ(before["screen"], "game");
  ASSERT_GT(before["score"].get<int>(), 0);
  ASSERT_FALSE(Filled(before).empty());
  ASSERT_EQ(Run("quit\n", true), 0);

  Launch("");
  const json after = State();
  EXPECT_EQ(after["screen"], "game");
  EXPECT_EQ(after["mode"], "blocks");
  EXPECT_EQ(Filled(after), Filled(before));
  EXPECT_EQ(after["board"], before["board"]);
  EXPECT_EQ(after["score"], before["score"]);
  // The number on display must agree with the restored score once the launch has settled.
  EXPECT_EQ(after["shownScore"], before["score"]);
  EXPECT_EQ(after["level"], before["level"]);
  EXPECT_EQ(after["levelProgress"], before["levelProgress"]);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(after["tray"][i]["name"], "Single") << "slot " << i;
  EXPECT_EQ(after["errors"], json::array());
}

}  // namespace
