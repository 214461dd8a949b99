// A preference store that is lost or cannot be read forgets that the tutorials were played; the
// saved game on disk still says so. A launch on such a store resumes the saved game of either board,
// never plays the tutorial over it, and never writes the file over with a tutorial record.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "driver/HeadlessPlatform.h"
#include "driver/ScriptRunner.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "game/base/GameData.h"
#include "game/persistence/WorkerCount.h"
#include "game/ui/MainScreenController.h"

using namespace driver;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr const char* kBlocksGame =
    R"({"gameInProgress":true,"score":120,"levelScoreProgress":30,"levelNumber":3,)"
    R"("currentShapes":["","",""],"fittingGridPos":"0_0_2_0,0_1_2_0"})";
constexpr const char* kHexGame =
    R"({"gameInProgress":true,"score":75,"levelScoreProgress":5,"levelNumber":2,)"
    R"("currentShapes":["","",""],"fittingGridPos":"4_4_3_0"})";

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Read(const fs::path& path) {
  Vantile::Util::WorkerCount::WaitUntilIdle();
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// An SQLite database of another shape at the store's name: its table has none of our columns.
void WrongSchema(const fs::path& store) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, data BLOB)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

struct StoreCase {
  const char* name;
  void (*make)(const fs::path& store);
};

const StoreCase kStores[] = {
    {"missing", [](const fs::path&) {}},
    {"empty", [](const fs::path& s) { Write(s, ""); }},
    {"not a database", [](const fs::path& s) { Write(s, "these are not the pages of a database"); }},
    {"of another schema", WrongSchema},
    {"truncated", [](const fs::path& s) {
       WrongSchema(s);
       fs::resize_file(s, 100);
     }},
    {"a dangling link", [](const fs::path& s) { fs::create_symlink(s.parent_path() / "gone.sqlite", s); }},
    {"a folder", [](const fs::path& s) { fs::create_directory(s); }},
};

class LostStoreScene : public ::testing::TestWithParam<StoreCase> {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    dir_ = fs::path(::testing::TempDir()) / ("loststore_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    options_.dataDir = dir_.string();
  }
  void TearDown() override {
    runner_.reset();
    engine::PlayerPrefs::Close();
    fs::remove_all(dir_);
    engine::Log::SetEchoToStderr(true);
  }
  void Launch(const std::string& body) {
    Vantile::Controllers::MainScreenController::_appLaunch = true;
    runner_.emplace(options_, 1, platform_, MakeGameHooks(), out_, err_);
    std::string error;
    auto script = Script::Parse("launch\nsettle\n" + body, error, false);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(runner_->Run(*script), 0) << err_.str();
  }
  json State() { return runner_->state().Build(); }

  fs::path dir_;
  DriverOptions options_;
  HeadlessPlatform platform_;
  std::ostringstream out_, err_;
  std::optional<ScriptRunner> runner_;
};

TEST_P(LostStoreScene, TheSquareSavedGameIsResumedAndNoTutorialPlays) {
  Write(dir_ / "BlocksGameState.json", kBlocksGame);
  GetParam().make(dir_ / engine::PlayerPrefs::kFileName);
  Launch("");
  const json state = State();
  EXPECT_EQ(state["screen"], "game");
  EXPECT_EQ(state["mode"], "blocks");
  EXPECT_FALSE(state["tutorial"]["playing"].get<bool>());
  EXPECT_EQ(state["score"], 120);
  EXPECT_EQ(state["level"], 3);
  // The restore saves the game again: the same record, with the tray it deals.
  const json saved = json::parse(Read(dir_ / "BlocksGameState.json"));
  EXPECT_EQ(saved["score"], 120);
  EXPECT_EQ(saved["levelNumber"], 3);
  EXPECT_EQ(saved["fittingGridPos"], "0_0_2_0,0_1_2_0");
  EXPECT_TRUE(Vantile::GameData::PlayedBlocksTutorial()) << "the saved game says the tutorial was played";
}

TEST_P(LostStoreScene, TheHexSavedGameIsResumedAndNoTutorialPlays) {
  Write(dir_ / "HexGameState.json", kHexGame);
  GetParam().make(dir_ / engine::PlayerPrefs::kFileName);
  Launch("");
  json state = State();
  EXPECT_EQ(state["mode"], "hex");
  EXPECT_FALSE(state["tutorial"]["playing"].get<bool>());
  EXPECT_EQ(state["score"], 75);
  EXPECT_EQ(json::parse(Read(dir_ / "HexGameState.json"))["score"], 75);
}

INSTANTIATE_TEST_SUITE_P(Stores, LostStoreScene, ::testing::ValuesIn(kStores),
                         [](const ::testing::TestParamInfo<StoreCase>& param) {
                           std::string name;
                           for (char c : std::string(param.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// The tutorial of a board with no saved game writes no saved game of its own: its line clears
// leave the other board's file (and the absence of its own) as they were.
class TutorialWritesNoSave : public LostStoreScene {};

TEST_F(TutorialWritesNoSave, ATutorialLineClearLeavesNoSquareSaveBehind) {
  Write(dir_ / "HexGameState.json", kHexGame);
  Launch("tap pause\nsettle\ntap home\nsettle\ntap yes\nsettle\ntap blocks\nsettle\n");
  json state = State();
  ASSERT_TRUE(state["tutorial"]["playing"].get<bool>()) << "a board never played teaches first";
  // The first entry's piece, dropped where the hand shows, clears a row.
  std::string error;
  auto drop = Script::Parse("drag 1 4 4\nsettle\n", error, true);
  ASSERT_TRUE(drop) << error;
  ASSERT_EQ(runner_->Run(*drop), 0) << err_.str();
  ASSERT_EQ(State()["tutorial"]["entry"], 1);
  EXPECT_FALSE(fs::exists(dir_ / "BlocksGameState.json")) << Read(dir_ / "BlocksGameState.json");
  EXPECT_EQ(json::parse(Read(dir_ / "HexGameState.json"))["score"], 75);
}

}  // namespace
