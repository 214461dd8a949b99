#include "game/ui/MainScreenController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/TempFolder.h"
#include "engine/World.h"
#include "game/base/GameData.h"
#include "game/board/GridManagerScript.h"
#include "game/input/Tutorial.h"
#include "game/persistence/MainThreadDispatcher.h"
#include "game/persistence/SaveGameManager.h"
#include "game/persistence/WorkerCount.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/LoadingSpinner.h"
#include "game/ui/MainScreen.h"
#include "platform/headless/HeadlessLoop.h"

namespace {

using Vantile::Controllers::MainScreenController;
using Vantile::Util::WorkerCount;
namespace fs = std::filesystem;

// The shape name "Saved" serves as a marker: finding it in the manager proves that the record came
// from this file.
const char* SavedGame =
    R"({"gameInProgress":true,"score":40,"levelScoreProgress":40,"levelNumber":1,"currentShapes":["Saved","",""],"fittingGridPos":""})";

// The start-up part of the scene: main screen, controller, spinner, loading cover, saved-game
// manager and the job queue, built as one scene so a reload makes them again.
class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Paths::SetPersistentDataPath(folder.path());
    engine::PlayerPrefs::Reopen();
    // Both tutorials were played, so mode starts go straight to the game.
    Vantile::GameData::SetPlayedBlocksTutorial(true);
    Vantile::GameData::SetPlayedHexTutorial(true);
    world.RegisterScene(0, [this](engine::World& w) {
      w.CreateGameObject("MainScreen")->AddComponent<Vantile::UI::MainScreen>();
      w.CreateGameObject("Loading")->AddComponent<Vantile::UI::LoadingPanel>();
      engine::GameObject* spinnerObject = w.CreateGameObject("Spinner");
      auto* spinner = spinnerObject->AddComponent<Vantile::Util::LoadingSpinner>();
      engine::GameObject* overlay = w.CreateGameObject("Overlay", &spinnerObject->transform());
      overlay->SetActive(false);
      spinner->loading = overlay->ref();
      w.CreateGameObject("Saves")->AddComponent<SaveGameManager>();
      if (dispatcherInScene) AddDispatcher(w);
      w.CreateGameObject("Controller")->AddComponent<MainScreenController>();
      // A one-step blocks script, for the starts that run the tutorial.
      w.CreateGameObject("Tutorial")->AddComponent<Vantile::Tutorial>()->_blocksTutorials = {Vantile::TutorialEntry{
          R"({"currentShapes":["Single","",""]})", {Vantile::TutorialShapeEntry{0, {0, 0}, {{0, 0}}, {}}}}};
    });
  }
  void TearDown() override {
    WorkerCount::WaitUntilIdle();
    Vantile::MainThreadDispatcher::RunJobs();
    engine::PlayerPrefs::Close();
    engine::Paths::SetPersistentDataPath("");
  }

  static void AddDispatcher(engine::World& w) {
    w.CreateGameObject("Dispatcher")->AddComponent<Vantile::MainThreadDispatcher>();
  }
  void WriteSave(const char* file, int secondsAgo) {
    const std::string path = folder.Write(file, SavedGame);
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
  }
  bool SpinnerShown() const {
    auto* spinner = Vantile::Util::LoadingSpinner::Instance();
    return spinner != nullptr && spinner->loading->activeSelf();
  }
  // Runs frames as the driver does: a frame begins only once every worker has finished.
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      WorkerCount::WaitUntilIdle();
      loop.RunFrames(1);
    }
  }
  std::string RestoredShape() const { return SaveGameManager::Instance()->levelSave.currentShapes[0]; }

  // Without the job queue's runner the workers' answers wait, whenever the workers finish.
  bool dispatcherInScene = true;
  // Members are destroyed in reverse order: the loop goes before the world it refers to, and the
  // folder goes last, once the scene objects are gone.
  testutil::TempFolder folder;
  engine::World world;
  platform::HeadlessLoop loop{world};
};

struct ResumeCase {
  const char* name;
  // An empty optional differs from an age of 0, which would still write a file.
  std::optional<int> blocksAge;  // seconds since written, none for no file
  std::optional<int> hexAge;
  bool resumes;
  bool hex;
};

class ResumeOnLaunch : public StartUp, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeOnLaunch, TheNewestSaveResumesWithoutATap) {
  const ResumeCase& c = GetParam();
  if (c.blocksAge) WriteSave("BlocksGameState.json", *c.blocksAge);
  if (c.hexAge) WriteSave("HexGameState.json", *c.hexAge);
  // The check's answer is held until the job queue runs, so the first frame shows the spinner
  // however soon the worker finishes on this machine.
  dispatcherInScene = false;
  world.LoadSceneNow(0);

  RunFrames(1);  // the start step shows the spinner and starts the check
  EXPECT_TRUE(SpinnerShown());
  AddDispatcher(world);
  RunFrames(3);

  EXPECT_FALSE(SpinnerShown());
  EXPECT_EQ(Vantile::GameData::PlayingGame(), c.resumes);
  if (c.resumes) {
    EXPECT_EQ(GridManagerScript::IsHexGrid(), c.hex);
    EXPECT_EQ(RestoredShape(), "Saved") << "the record read from the file reached the saved-game manager";
  } else {
    EXPECT_EQ(RestoredShape(), "");
  }
}

// The same age for both files expects hex, so blocks resumes only when its file is the newer one
// or the only one.
INSTANTIATE_TEST_SUITE_P(
    Saves, ResumeOnLaunch,
    ::testing::Values(ResumeCase{"BothHexNewer", 30, 10, true, true}, ResumeCase{"BothSameTime", 10, 10, true, true},
                      ResumeCase{"BothBlocksNewer", 10, 30, true, false},
                      ResumeCase{"OnlyBlocks", 10, std::nullopt, true, false},
                      ResumeCase{"OnlyHex", std::nullopt, 10, true, true},
                      ResumeCase{"Neither", std::nullopt, std::nullopt, false, false}),
    [](const ::testing::TestParamInfo<ResumeCase>& param) { return std::string(param.param.name); });

TEST_F(StartUp, TheResumeCheckRunsOncePerWorldNotAfterASceneReload) {
  world.LoadSceneNow(0);
  RunFrames(3);
  ASSERT_FALSE(Vantile::GameData::PlayingGame());
  EXPECT_FALSE(MainScreenController::_appLaunch());

  // A save appears, then the player goes home: the new scene must not look for it.
  WriteSave("HexGameState.json", 1);
  world.LoadScene(0);
  loop.RunFrames(2);
  EXPECT_EQ(WorkerCount::Running(), 0);
  EXPECT_FALSE(SpinnerShown());
  RunFrames(3);
  EXPECT_FALSE(Vantile::GameData::PlayingGame());
}

TEST_F(StartUp, ChoosingAModeWithoutASaveStartsANewGameInThatMode) {
  world.LoadSceneNow(0);
  RunFrames(3);
  ASSERT_FALSE(Vantile::GameData::PlayingGame());

  Vantile::UI::MainScreen::Instance()->HexClick();
  EXPECT_TRUE(SpinnerShown());
  EXPECT_TRUE(GridManagerScript::IsHexGrid());
  RunFrames(2);
  EXPECT_TRUE(Vantile::GameData::PlayingGame());
  EXPECT_FALSE(SpinnerShown());
}

// Only a game writes the saved-game file: a store that forgot the tutorial (lost, damaged) must
// not have it played over the saved game, which would then be overwritten.
TEST_F(StartUp, AResumedSaveCountsAsItsTutorialPlayedWhenTheStoreForgotIt) {
  Vantile::GameData::SetPlayedBlocksTutorial(false);
  WriteSave("BlocksGameState.json", 5);
  world.LoadSceneNow(0);
  RunFrames(3);
  EXPECT_EQ(RestoredShape(), "Saved");
  EXPECT_TRUE(Vantile::GameData::PlayingGame()) << "the saved game, not the tutorial, goes on";
  EXPECT_FALSE(Vantile::Tutorial::IsPlaying());
  EXPECT_TRUE(Vantile::GameData::PlayedBlocksTutorial());
}

TEST_F(StartUp, ChoosingAModeReadsThatModesOwnSave) {
  world.LoadSceneNow(0);
  RunFrames(3);
  WriteSave("BlocksGameState.json", 5);

  Vantile::UI::MainScreen::Instance()->BlocksClick();
  RunFrames(2);
  EXPECT_TRUE(Vantile::GameData::PlayingGame());
  EXPECT_FALSE(GridManagerScript::IsHexGrid());
  EXPECT_EQ(RestoredShape(), "Saved");
}

}  // namespace
