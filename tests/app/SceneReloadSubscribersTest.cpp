// The game's named events (static members of their classes, held by the world) outlive every scene
// of their world. Each component that subscribes to one must be gone from it once its scene is
// reloaded, or a long session piles up handlers to freed components and every raise walks them
// all; a new world starts with none.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "driver/GameHooks.h"
#include "driver/HeadlessPlatform.h"
#include "driver/ScriptRunner.h"
#include "engine/Log.h"
#include "game/board/ProgressBar.h"
#include "game/input/HexaInputShapeScript.h"
#include "game/input/InputShapScript.h"
#include "game/input/ShapeDragController.h"
#include "game/scene/SceneSetup.h"

using namespace driver;

namespace {

// Every named event of the game (`static inline engine::Event` or `static constexpr WorldEvent`
// under src/game), by name; the names are checked against the declarations in the sources below.
std::vector<std::pair<std::string, int>> StaticEventCounts() {
  return {
      {"ShapeDragController::OnShapePickedUp", Vantile::ShapeDragController::OnShapePickedUp.count()},
      {"InputShapScript::HighlightRotation", InputShapScript::HighlightRotation.count()},
      {"HexaInputShapeScript::HighlightRotation", HexaInputShapeScript::HighlightRotation.count()},
      {"ProgressBar::OnHalfwayThroughLevel", Vantile::ProgressBar::OnHalfwayThroughLevel.count()},
  };
}

// The static events declared in the game's headers, as "Class::Name" (each header holds the
// class it is named for).
std::set<std::string> DeclaredStaticEvents() {
  const std::filesystem::path game = std::filesystem::path(VANTILE_SOURCE_ASSETS).parent_path() / "src" / "game";
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(game)) {
    if (entry.path().extension() != ".h") continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      // "static [inline] engine::Event<...> Name;" or "static constexpr [Vantile::]WorldEvent<...> Name{};"
      // on one line.
      std::istringstream words(line);
      std::string first, second;
      words >> first >> second;
      if (first != "static" || line.find('(') != std::string::npos) continue;  // not a function
      if (second == "inline" || second == "constexpr") words >> second;
      if (second.rfind("Vantile::", 0) == 0) second = second.substr(9);
      size_t end = line.rfind(';');
      if (end != std::string::npos && end >= 2 && line.compare(end - 2, 2, "{}") == 0) end -= 2;
      const bool event = second.rfind("engine::Event", 0) == 0 || second.rfind("WorldEvent", 0) == 0;
      if (!event || end == std::string::npos) continue;
      size_t begin = end;
      while (begin > 0 && (std::isalnum(static_cast<unsigned char>(line[begin - 1])) || line[begin - 1] == '_')) --begin;
      names.insert(entry.path().stem().string() + "::" + line.substr(begin, end - begin));
    }
  }
  return names;
}

TEST(StaticEvents, EveryDeclaredOneIsWatched) {
  std::set<std::string> watched;
  for (const auto& [name, count] : StaticEventCounts()) watched.insert(name);
  const std::set<std::string> declared = DeclaredStaticEvents();
  ASSERT_FALSE(declared.empty()) << "no declaration found under src/game";
  EXPECT_EQ(watched, declared);
}

class SceneReloadSubscribers : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    dir_ = std::filesystem::path(::testing::TempDir()) / ("reload_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    options_.dataDir = dir_.string();
  }
  void TearDown() override {
    runner_.reset();
    std::filesystem::remove_all(dir_);
    engine::Log::SetEchoToStderr(true);
  }
  void MakeRunner() { runner_.emplace(options_, 1, platform_, MakeGameHooks(), out_, err_); }
  // Runs a script; with `launched` the game runs already and the script goes on from there.
  int Run(const std::string& text, bool launched = false) {
    std::string error;
    // A script must start with a launch to be read at all.
    auto script = Script::Parse(launched ? "launch\n" + text : text, error);
    EXPECT_TRUE(script) << error;
    if (!script) return -1;
    if (launched) script->commands.erase(script->commands.begin());
    return runner_->Run(*script);
  }
  // A short game: the mode's board, one piece picked up and dropped by the bot.
  void PlayBriefly(const std::string& mode) {
    ASSERT_EQ(Run(std::string("settle\ntap ") + mode + "\nsettle\nbot 1\nsettle\n", true), 0) << err_.str();
  }

  std::filesystem::path dir_;
  DriverOptions options_;
  HeadlessPlatform platform_;
  std::ostringstream out_, err_;
  std::optional<ScriptRunner> runner_;
};

TEST_F(SceneReloadSubscribers, StayFlatOverAHundredSceneReloads) {
  MakeRunner();
  ASSERT_EQ(Run("launch\n"), 0) << err_.str();
  // The two modes deal different pieces: each is checked against its own first game.
  std::map<std::string, std::vector<std::pair<std::string, int>>> firstGame;
  for (int reload = 0; reload <= 100; ++reload) {
    if (reload > 0) runner_->world().LoadScene(Vantile::Scene::SceneSetup::SceneIndex);
    const std::string mode = reload % 2 == 0 ? "blocks" : "hex";
    PlayBriefly(mode);
    const auto counts = StaticEventCounts();
    auto [first, isFirst] = firstGame.emplace(mode, counts);
    if (!isFirst) {
      ASSERT_EQ(counts, first->second) << "after reload " << reload << " (" << mode << ")";
    }
  }
}

TEST_F(SceneReloadSubscribers, AreAllGoneWithTheWorld) {
  const auto before = StaticEventCounts();
  for (int world = 1; world <= 5; ++world) {
    MakeRunner();
    for (const auto& [name, count] : StaticEventCounts()) EXPECT_EQ(count, 0) << name << " in new world " << world;
    ASSERT_EQ(Run("launch\n"), 0) << err_.str();
    PlayBriefly(world % 2 == 0 ? "hex" : "blocks");
    int listening = 0;
    for (const auto& [name, count] : StaticEventCounts()) listening += count;
    EXPECT_GT(listening, 0) << "the game's components listen in world " << world;
    runner_.reset();
    ASSERT_EQ(StaticEventCounts(), before) << "after world " << world;
  }
}

}  // namespace
