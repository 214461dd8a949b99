/*
 * Runs the score manager in a headless world on top of stored preferences. When it wakes it moves
 * a high score from the old shared key into the keys of the two board kinds, and the static hex
 * flag decides which of them it works with. A new score, and a high score it passes, count at
 * once, while the shown numbers climb to them over later frames. Init and reset calls skip the
 * climb.
 */
#include "game/pieces/ScoreManagerScript.h"

#include <climits>
#include <string>
#include <vector>

#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "game/PrefsFixture.h"

using engine::PlayerPrefs;

namespace {

struct ScoreTest : testutil::PrefsFixture {
  // Both are null until Make runs and point to new texts each time it runs again.
  engine::Text* scoreText = nullptr;
  engine::Text* highText = nullptr;

  // Builds the manager as the scene would: texts first, then the manager (Awake runs the checks).
  ScoreManagerScript* Make() {
    scoreText = world.CreateGameObject("score")->AddComponent<engine::Text>();
    highText = world.CreateGameObject("high")->AddComponent<engine::Text>();
    // The text fields are set inside the batch so that they are in place when the manager wakes.
    world.BeginBatch();
    auto* manager = world.CreateGameObject("scoreManager")->AddComponent<ScoreManagerScript>();
    manager->scoreText = scoreText;
    manager->highScoreText = highText;
    world.EndBatch();
    return manager;
  }
};

// What the preferences hold before the manager is built, and what the square and hex keys must
// hold afterwards.
struct MigrationCase {
  const char* name;
  std::vector<std::pair<const char*, int>> stored;
  int square, hex;
};

TEST_F(ScoreTest, HighScoresMigrateFromTheLegacyKeyIntoEveryMissingMode) {
  // The old value fills only the keys that are absent and does not replace a lower score: with hex
  // at 50 and the old key at 120, square becomes 120 and hex stays at 50.
  const MigrationCase cases[] = {
      {"legacy only", {{"highScore", 120}}, 120, 120},
      {"hex kept", {{"highScoreHex", 50}, {"highScore", 120}}, 120, 50},
      {"square kept", {{"highScoreSquare", 70}, {"highScore", 120}}, 70, 120},
      {"nothing stored", {}, 0, 0},
      {"both kept", {{"highScoreSquare", 5}, {"highScoreHex", 6}, {"highScore", 120}}, 5, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    for (const auto& [key, value] : c.stored) PlayerPrefs::SetInt(key, value);
    ScoreManagerScript* manager = Make();
    // The default of -1 tells a key that was not written from one written as 0, which the case
    // with nothing stored depends on.
    EXPECT_EQ(PlayerPrefs::GetInt("highScoreSquare", -1), c.square);
    EXPECT_EQ(PlayerPrefs::GetInt("highScoreHex", -1), c.hex);
    EXPECT_FALSE(PlayerPrefs::HasKey("highScore"));
    world.Destroy(&manager->gameObject());
    // The frame lets the destroyed manager go before the next case builds its own.
    loop.RunFrames(1);
  }
}

TEST_F(ScoreTest, EachModeKeepsItsOwnHighScore) {
  ScoreManagerScript* manager = Make();
  manager->SetScore(40);
  EXPECT_EQ(PlayerPrefs::GetInt("highScoreSquare", -1), 40);
  EXPECT_EQ(PlayerPrefs::GetInt("highScoreHex", -1), 0);
  // The same manager switches keys with the flag, without being rebuilt: the square score of 40
  // must not show up as the hex one.
  GridManagerScript::SetIsHexGrid(true);
  EXPECT_EQ(manager->HighScore(), 0);
  manager->ResetScoreStatistics();
  manager->SetScore(25);
  EXPECT_EQ(PlayerPrefs::GetInt("highScoreHex", -1), 25);
  EXPECT_EQ(PlayerPrefs::GetInt("highScoreSquare", -1), 40);
  GridManagerScript::SetIsHexGrid(false);
  EXPECT_EQ(manager->HighScore(), 40);
}

TEST_F(ScoreTest, HighScoreIsWrittenOnlyWhenPassed) {
  PlayerPrefs::SetInt("highScoreSquare", 100);
  ScoreManagerScript* manager = Make();
  // Equal is not passed: 100 against 100 changes nothing, while 101 is stored at once and the
  // first step of its count-up shows 1.
  manager->SetScore(100);
  loop.RunFrames(1);
  EXPECT_EQ(manager->ShownHighScore(), 0);  // no high-score count-up started
  manager->SetScore(101);
  EXPECT_EQ(PlayerPrefs::GetInt("highScoreSquare", -1), 101);
  EXPECT_EQ(manager->ShownHighScore(), 1);
}

TEST_F(ScoreTest, ScoreChangesReportTheAmountAdded) {
  ScoreManagerScript* manager = Make();
  // Sets the score the first difference is taken from: 126 - 100 = 26, then 132 - 126 = 6.
  manager->InitScore(100);
  std::vector<std::pair<int, int>> seen;
  manager->OnScoreChanged.Add([&seen](int s, int added) { seen.emplace_back(s, added); });
  manager->SetScore(126);
  manager->SetScore(132);
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{126, 26}, {132, 6}}));
}

TEST_F(ScoreTest, ShownScoreCountsUpOneStepPerWaitOnTheFixedClock) {
  ScoreManagerScript* manager = Make();
  manager->SetScore(26);
  EXPECT_EQ(manager->ShownScore(), 1);  // the first step runs at once
  EXPECT_EQ(scoreText->text, "1");
  // A 0.025 s wait spans two 1/60 s frames, so each step takes two frames.
  int frames = loop.RunUntil([&] { return manager->ShownScore() == 26; }, 1000);
  // The first of the 26 steps ran inside SetScore, so 25 remain at two frames each.
  EXPECT_EQ(frames, 50);
  EXPECT_EQ(scoreText->text, "26");
  loop.RunFrames(10);
  EXPECT_EQ(manager->ShownScore(), 26);
}

TEST_F(ScoreTest, QuickChangesAddCountUpsThatAllStopAtTheScore) {
  ScoreManagerScript* manager = Make();
  manager->SetScore(10);
  manager->SetScore(20);  // a second count-up joins the first
  const int frames = loop.RunUntil([&] { return manager->ShownScore() == 20; }, 1000);
  // Twenty steps at two frames each would take 40 frames.
  EXPECT_LT(frames, 2 * 20);
  // Time enough for either count-up to run past 20 if it did not stop there.
  loop.RunFrames(30);
  EXPECT_EQ(manager->ShownScore(), 20);
  EXPECT_EQ(scoreText->text, "20");
}

TEST_F(ScoreTest, InitAndResetShowAtOnce) {
  PlayerPrefs::SetInt("highScoreSquare", 300);
  ScoreManagerScript* manager = Make();
  manager->InitScore(250);
  manager->InitHighScore();
  EXPECT_EQ(scoreText->text, "250");
  EXPECT_EQ(highText->text, "300");
  EXPECT_EQ(manager->ShownHighScore(), 300);
  // 400 beats the stored 300, so both count-ups are under way when the reset comes. It has to end
  // them and show 0 and the new high score at once.
  manager->SetScore(400);
  loop.RunFrames(3);
  manager->ResetScoreStatistics();
  EXPECT_EQ(manager->Score(), 0);
  EXPECT_EQ(manager->ShownScore(), 0);
  EXPECT_EQ(scoreText->text, "0");
  EXPECT_EQ(highText->text, "400");
  loop.RunFrames(10);  // no count-up left running over the reset texts
  EXPECT_EQ(scoreText->text, "0");
  EXPECT_EQ(highText->text, "400");
}

// How an older version or another tool may have left a high score in the store.
struct StoredScoreCase {
  const char* name;
  void (*store)(const char* key);
  int reads;
};

// 4999.5 must be rounded to 5000, not cut to 4999, and a number too large for an int is held at
// INT_MAX.
const StoredScoreCase kStoredScoreCases[] = {
    {"integer text", [](const char* key) { PlayerPrefs::SetString(key, "5000"); }, 5000},
    {"float", [](const char* key) { PlayerPrefs::SetFloat(key, 5000.0f); }, 5000},
    {"decimal text", [](const char* key) { PlayerPrefs::SetString(key, "4999.5"); }, 5000},
    {"text beyond an int", [](const char* key) { PlayerPrefs::SetString(key, "99999999999"); }, INT_MAX},
};

TEST_F(ScoreTest, AHighScoreStoredAsTextOrFloatKeepsItsNumberAndIsLoggedOnce) {
  for (const auto& c : kStoredScoreCases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    c.store("highScoreSquare");
    ScoreManagerScript* manager = nullptr;
    std::vector<std::string> lines = LinesDuring([&] {
      manager = Make();
      manager->InitHighScore();
      EXPECT_EQ(manager->HighScore(), c.reads);
      EXPECT_EQ(highText->text, std::to_string(c.reads));
    });
    // Building the manager, InitHighScore and HighScore all happen during the capture, yet only
    // one line may come out.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"highScoreSquare\""), std::string::npos) << lines[0];
    // The next game compares against the real score and never lowers it.
    manager->ResetScoreStatistics();
    // If the stored value were read as 0 because of its type, this lower score would replace it.
    manager->SetScore(100);
    EXPECT_EQ(PlayerPrefs::GetInt("highScoreSquare", -1), c.reads);
    EXPECT_TRUE(LinesDuring([&] { EXPECT_EQ(manager->HighScore(), c.reads); }).empty());
    world.Destroy(&manager->gameObject());
    loop.RunFrames(1);
  }
}

TEST_F(ScoreTest, ALegacyHighScoreStoredAsTextOrFloatMigratesWithItsNumber) {
  for (const auto& c : kStoredScoreCases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    c.store("highScore");
    ScoreManagerScript* manager = nullptr;
    std::vector<std::string> lines = LinesDuring([&] { manager = Make(); });
    // One line for the one old key, although its number goes to both board kinds.
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt("highScoreSquare", -1), c.reads);
    EXPECT_EQ(PlayerPrefs::GetInt("highScoreHex", -1), c.reads);
    EXPECT_FALSE(PlayerPrefs::HasKey("highScore"));
    world.Destroy(&manager->gameObject());
    loop.RunFrames(1);
  }
}

}  // namespace
