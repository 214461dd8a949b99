/*
 * Checks how scores turn into achievement reports and leaderboard entries, all kept in
 * PlayerPrefs. The manager compares a score with each threshold and reports 100 to the local
 * leaderboard, while the unlocked flag under the achievement's id only decides whether to report
 * at all. The leaderboard keeps a separate list of the ten best for each board kind. The panel's
 * percentage combines the stored high scores, the reported progress and the flag.
 */
#include "game/services/AchivementManagerScript.h"

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/PrefsFixture.h"
#include "game/services/GameServicesConfig.h"
#include "game/services/LocalLeaderboard.h"
#include "game/ui/LeaderboardPanel.h"

using engine::PlayerPrefs;
using Vantile::LocalLeaderboard;

namespace {

struct AchievementTest : testutil::PrefsFixture {
  AchivementManagerScript* manager = nullptr;
  void SetUp() override {
    PrefsFixture::SetUp();
    manager = world.CreateGameObject("achievements")->AddComponent<AchivementManagerScript>();
    // Set before the first frame, because that is when the manager writes a flag for each entry in
    // the list.
    manager->myAchivements = {{"score_100", 100}, {"score_500", 500}, {"score_1000", 1000}};
  }
};

TEST_F(AchievementTest, AFreshInstallStoresOneZeroFlagPerAchievementAtStart) {
  EXPECT_FALSE(PlayerPrefs::HasKey("score_100"));
  loop.RunFrames(1);
  for (const char* id : {"score_100", "score_500", "score_1000"}) {
    EXPECT_TRUE(PlayerPrefs::HasKey(id)) << id;
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt(id, -1), 0) << id;
  }
}

TEST_F(AchievementTest, AScoreReportsEveryThresholdItReachesAndTheFlagStaysAsItWas) {
  struct Case {
    int points;
    std::vector<float> progress;  // of score_100, score_500, score_1000 after the check
  };
  // Progress is stored from case to case, so the scores rise. Reaching a threshold exactly counts,
  // and there is no partial progress: 499 leaves score_500 at 0 and 500 takes it to 100.
  const Case cases[] = {
      {0, {0, 0, 0}}, {99, {0, 0, 0}}, {100, {100, 0, 0}}, {499, {100, 0, 0}}, {500, {100, 100, 0}}, {5000, {100, 100, 100}}};
  for (const Case& c : cases) {
    manager->CheckAchivementProgress(c.points);
    for (size_t i = 0; i < manager->myAchivements.size(); ++i) {
      const std::string& id = manager->myAchivements[i].achivementId;
      EXPECT_FLOAT_EQ(LocalLeaderboard::AchievementProgress(id), c.progress[i]) << c.points << " " << id;
      // No frame has run in this test, so the flags were not written at start, yet they must read
      // 0 rather than -1 after the check.
      EXPECT_EQ(PlayerPrefs::GetInt(id, -1), 0) << "the flag is the platform's to set";
    }
  }
}

TEST_F(AchievementTest, AnAchievementFlaggedUnlockedIsNotReportedAgain) {
  // Only the flag is set, with no progress reported. Progress still at 0 after a score of 600
  // therefore shows that the report was skipped.
  AchivementManagerScript::SetUnlockedAchivement("score_100", 1);
  EXPECT_TRUE(AchivementManagerScript::IsAlreadyUnlocked("score_100"));
  EXPECT_FALSE(AchivementManagerScript::IsAlreadyUnlocked("score_500"));
  manager->CheckAchivementProgress(600);
  EXPECT_FLOAT_EQ(LocalLeaderboard::AchievementProgress("score_100"), 0);
  EXPECT_FLOAT_EQ(LocalLeaderboard::AchievementProgress("score_500"), 100);
}

TEST_F(AchievementTest, TheShippedSettingsNameTheLeaderboardAndRisingThresholds) {
  EXPECT_FALSE(Vantile::GameServicesConfig::LeaderboardId().empty());
  const auto& list = Vantile::GameServicesConfig::AchievementList();
  ASSERT_GE(list.size(), 3u);
  // Strictly rising, so two equal thresholds fail as well.
  for (size_t i = 1; i < list.size(); ++i) EXPECT_LT(list[i - 1].unlockPoints, list[i].unlockPoints);
  std::string board;
  std::vector<Vantile::Achivements> parsed;
  // Bad entries are dropped one by one without failing the parse: an empty id, negative points,
  // missing points and a bare number. A top level that is not an object makes it return false.
  EXPECT_TRUE(Vantile::GameServicesConfig::Parse(
      R"({"leaderboardId": "b", "achievements": [{"id": "a", "unlockPoints": 10}, {"id": "", "unlockPoints": 5},
          {"id": "c", "unlockPoints": -1}, {"id": "d"}, 7]})",
      board, parsed));
  EXPECT_EQ(board, "b");
  ASSERT_EQ(parsed.size(), 1u);
  EXPECT_EQ(parsed[0].achivementId, "a");
  EXPECT_FALSE(Vantile::GameServicesConfig::Parse("[]", board, parsed));
}

struct LeaderboardTest : testutil::PrefsFixture {};

TEST_F(LeaderboardTest, KeepsTheTenBestOfEachBoardKindBestFirst) {
  // Thirteen scores, so 10, 5 and 0 must fall out. The level is the position of insertion, which
  // tells the two scores of 300 apart as levels 2 and 4.
  const int scores[] = {50, 300, 120, 300, 10, 0, 90, 400, 70, 60, 80, 20, 5};
  for (int i = 0; i < static_cast<int>(std::size(scores)); ++i)
    LocalLeaderboard::AddScore(false, {scores[i], i + 1, "2026-01-0" + std::to_string(i % 9 + 1)});
  LocalLeaderboard::AddScore(true, {33, 2, "2026-02-01"});
  const auto blocks = LocalLeaderboard::BestScores(false);
  std::vector<int> kept, levels;
  for (const auto& e : blocks) {
    kept.push_back(e.score);
    levels.push_back(e.level);
  }
  EXPECT_EQ(kept, (std::vector<int>{400, 300, 300, 120, 90, 80, 70, 60, 50, 20}));
  EXPECT_EQ(levels[1], 2) << "the earlier of two equal scores first";
  EXPECT_EQ(levels[2], 4);
  // The tenth place holds 20, so 15 does not enter and AddScore returns false.
  EXPECT_FALSE(LocalLeaderboard::AddScore(false, {15, 1, "2026-03-01"})) << "below the tenth";
  ASSERT_EQ(LocalLeaderboard::BestScores(true).size(), 1u);
  EXPECT_EQ(LocalLeaderboard::BestScores(true)[0], (LocalLeaderboard::Entry{33, 2, "2026-02-01"}));
}

TEST_F(LeaderboardTest, UnreadableStoredEntriesAreLoggedAndLeftOut) {
  PlayerPrefs::SetString(LocalLeaderboard::KeyBlocks,
                         R"([{"score": 12, "level": 1, "date": "2026-01-01"}, {"score": "x"}, 5])");
  std::vector<LocalLeaderboard::Entry> best;
  const auto lines = LinesDuring([&] { best = LocalLeaderboard::BestScores(false); });
  ASSERT_EQ(best.size(), 1u);
  EXPECT_EQ(best[0].score, 12);
  // One log line for each of the two bad entries. Text that is not JSON at all gives a single line
  // and an empty list.
  EXPECT_EQ(lines.size(), 2u);
  PlayerPrefs::SetString(LocalLeaderboard::KeyHex, "not json");
  EXPECT_EQ(LinesDuring([&] { best = LocalLeaderboard::BestScores(true); }).size(), 1u);
  EXPECT_TRUE(best.empty());
}

TEST_F(LeaderboardTest, AnAchievementsProgressIsTheBestScoreAgainstItsThresholdUntilItIsReached) {
  using Vantile::UI::LeaderboardPanel;
  EXPECT_EQ(LeaderboardPanel::AchievementPercent("a", 1000), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("a")) << "showing progress creates no flag";
  PlayerPrefs::SetInt("highScoreSquare", 250);
  PlayerPrefs::SetInt("highScoreHex", 120);
  // The better of the two high scores counts: 250 of 1000 is 25 percent.
  EXPECT_EQ(LeaderboardPanel::AchievementPercent("a", 1000), 25);
  PlayerPrefs::SetInt("highScoreHex", 999);
  // 99.9 percent is cut to 99, so 100 is shown only once the threshold is reached. Scores above it
  // stay at 100, as the next check shows with 999 of 100.
  EXPECT_EQ(LeaderboardPanel::AchievementPercent("a", 1000), 99);
  EXPECT_EQ(LeaderboardPanel::AchievementPercent("b", 100), 100);
  LocalLeaderboard::ReportAchievementProgress("c", 100);
  // By score this would be 0 percent. Reported progress of 100 overrides that, and so does a flag
  // of 1 below.
  EXPECT_EQ(LeaderboardPanel::AchievementPercent("c", 1000000), 100);
  PlayerPrefs::SetInt("d", 1);
  EXPECT_EQ(LeaderboardPanel::AchievementPercent("d", 1000000), 100);
}

}  // namespace
