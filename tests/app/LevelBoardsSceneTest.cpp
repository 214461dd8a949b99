// Every level file of both board kinds in the real scene: the level loads onto the board the file
// gives, and the bot plays on it, from its first move, for twenty moves without an error, on each of
// five seeds (other trays, other choices).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "SceneFixture.h"
#include "engine/Paths.h"
#include "StartingBoard.h"
#include "game/pieces/LevelManager.h"
#include "game/pieces/ScoreManagerScript.h"
#include "game/ui/MainScreenController.h"

namespace {

class LevelBoardsScene : public testutil::SceneFixture {
 protected:
  int Drops() {
    const auto state = runner_->state().Build();  // kept: the loop reads into it
    int n = 0;
    for (const auto& e : state["events"]) n += e == "drop_block" || e == "drop_hex";
    return n;
  }
};

class EveryLevelFile : public LevelBoardsScene,
                      public ::testing::WithParamInterface<std::tuple<const char*, unsigned>> {
 protected:
  unsigned Seed() const override { return std::get<1>(GetParam()); }
};

TEST_P(EveryLevelFile, LoadsItsBoardAndThePlayGoesOn) {
  constexpr int kMoves = 20;
  const std::string kind = std::get<0>(GetParam());
  ASSERT_EQ(Run("launch\nsettle\ntap " + kind + "\nsettle\n"), 0) << err_.str();
  Vantile::LevelManager* levels = Vantile::LevelManager::Instance();
  ASSERT_NE(levels, nullptr);
  const bool hex = kind == "hex";
  int files = 0;
  for (const auto& row : levels->Levels().GetLevelsConfiguration(hex)) {
    if (row.UUID.empty()) continue;
    ++files;
    // The level after the one before it, as a level-up loads it.
    if (row.Level == 1) {
      levels->ResetState();
    } else {
      levels->SetLevelConfigurationAndProgress(0, row.Level - 1);
      levels->LoadNextLevel();
    }
    ASSERT_EQ(Run("settle\n"), 0) << err_.str();
    const auto state = runner_->state().Build();
    ASSERT_EQ(state["level"], row.Level) << row.UUID;
    ASSERT_EQ(state["inputLocked"], false) << row.UUID;
    testutil::ExpectStartingBoard(state);
    const int before = Drops();
    ASSERT_EQ(Run("bot " + std::to_string(kMoves) + "\nexpect errors == []\n"), 0) << row.UUID << ": " << err_.str();
    EXPECT_EQ(Drops() - before, kMoves) << row.UUID << ": the bot ran out of moves";
    ASSERT_EQ(runner_->state().Build()["panels"]["noMoreMoves"], false) << row.UUID;
  }
  EXPECT_GE(files, 30);
}

INSTANTIATE_TEST_SUITE_P(Boards, EveryLevelFile,
                         ::testing::Combine(::testing::Values("blocks", "hex"), ::testing::Range(1u, 6u)),
                         [](const auto& param) {
                           return std::string(std::get<0>(param.param)) + "_seed" + std::to_string(std::get<1>(param.param));
                         });

// The level counts as loaded once its blocks have grown, and the game is saved then: a later
// launch resumes the starting board with its special blocks, at the same level.
TEST_F(LevelBoardsScene, ALaunchResumesTheStartingBoardOfTheLevelBeingPlayed) {
  constexpr int kLevel = 9;  // cracked blocks and bombs
  ASSERT_EQ(Run("launch\nsettle\ntap blocks\nsettle\n"), 0) << err_.str();
  ScoreManagerScript::Instance()->SetScore(40);  // a game without points is not resumed
  Vantile::LevelManager::Instance()->SetLevelConfigurationAndProgress(0, kLevel - 1);
  Vantile::LevelManager::Instance()->LoadNextLevel();
  ASSERT_EQ(Run("settle\n"), 0) << err_.str();
  const auto played = runner_->state().Build();
  ASSERT_EQ(played["level"], kLevel);
  testutil::ExpectStartingBoard(played);
  ASSERT_EQ(Run("quit\n"), 0) << err_.str();

  runner_.reset();
  runner_.emplace(options_, 1, platform_, driver::MakeGameHooks(), out_, err_);
  launched_ = false;
  ASSERT_EQ(Run("launch\nsettle\nexpect screen == \"game\"\n"), 0) << err_.str();
  const auto resumed = runner_->state().Build();
  EXPECT_EQ(resumed["level"], kLevel);
  EXPECT_EQ(resumed["levelProgress"], 0);
  EXPECT_EQ(resumed["score"], 40);
  EXPECT_EQ(resumed["board"], played["board"]);
}

}  // namespace

namespace {

// A level file that does not read: the game logs it and plays the level on a random board.
TEST_F(LevelBoardsScene, ALevelFileThatDoesNotReadGivesARandomBoardAndTheGameGoesOn) {
  const std::filesystem::path assets = dir_ / "assets";
  std::filesystem::copy(engine::Paths::AssetsPath(), assets, std::filesystem::copy_options::recursive);
  std::ofstream(assets / "Levels" / "Blocks" / "blocks-02.txt") << "01 01 01\nthis is not a board\n";
  engine::Paths::SetAssetsPath(assets.string());
  ASSERT_EQ(Run("launch\nsettle\ntap blocks\nsettle\n"), 0) << err_.str();
  Vantile::LevelManager::Instance()->SetLevelConfigurationAndProgress(0, 1);
  Vantile::LevelManager::Instance()->LoadNextLevel();
  ASSERT_EQ(Run("settle\nexpect level == 2\nexpect inputLocked == false\n"
                "expect log contains \"Level file Levels/Blocks/blocks-02 does not read: it has 3 lines, not 10; "
                "level 2 gets a random board\"\nbot 20\nexpect errors == []\nexpect panels.noMoreMoves == false\n"),
            0)
      << err_.str();
  engine::Paths::SetAssetsPath("");
}

}  // namespace
