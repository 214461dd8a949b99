/*
 * Covers when the in-app review is fetched and shown, first as pure level rules and then through
 * the running component. Passing the halfway mark of a level may fetch review info, and loading
 * the following level may spend it on showing the review sheet. The flow tests raise those two
 * events by hand and compare the exact log lines, so the wording and order of the messages are
 * part of what is checked.
 */
#include "game/ui/InAppReview.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "game/PrefsFixture.h"
#include "game/board/ProgressBar.h"
#include "game/services/LocalReviewManager.h"

using Vantile::InAppReview;
using Vantile::LocalReviewManager;

namespace {

struct InAppReviewTest : testutil::PrefsFixture {
  // The failure is set through a static call and is not tied to this fixture's world, so it is
  // reset here to keep it from reaching the next test.
  void TearDown() override {
    LocalReviewManager::SetFailure("");
    PrefsFixture::TearDown();
  }
};

TEST_F(InAppReviewTest, FetchesHalfwayThroughLevelsFiveTenTwentyAndAsksWhenSixElevenTwentyOneLoad) {
  for (int level = 0; level <= 61; ++level) {
    // Fetching happens at 5, 10, 20, 30 and so on up to 60, and showing one level later at 6, 11,
    // 21 up to 61. The lower bounds keep level 0 from fetching and level 1 from showing, and 15
    // and 16 do neither.
    const bool fetch = level == 5 || level == 10 || (level >= 20 && level % 10 == 0);
    const bool show = level == 6 || level == 11 || (level >= 21 && level % 10 == 1);
    EXPECT_EQ(InAppReview::ShouldRequestReviewInfo(level), fetch) << level;
    EXPECT_EQ(InAppReview::ShouldShowReview(level), show) << level;
  }
  EXPECT_FALSE(InAppReview::ShouldRequestReviewInfo(16));
  EXPECT_FALSE(InAppReview::ShouldShowReview(16));
}

TEST_F(InAppReviewTest, WithoutALevelManagerNothingIsRequestedOnTheHalfwayMark) {
  auto* review = world.CreateGameObject("review")->AddComponent<InAppReview>();
  // These lines are not filtered by prefix, so any logged line fails the test.
  const auto lines = LinesDuring([&] {
    Vantile::ProgressBar::OnHalfwayThroughLevel.Invoke();
    loop.RunFrames(3);
  });
  EXPECT_TRUE(lines.empty());
  EXPECT_FALSE(review->HasReviewInfo());
}

}  // namespace

#include "game/pieces/LevelManager.h"
#include "game/pieces/LevelsConfigService.h"
#include "game/ui/GamePlayPanelScript.h"

namespace {

struct InAppReviewFlowTest : InAppReviewTest {
  Vantile::LevelManager* levels = nullptr;
  InAppReview* review = nullptr;

  void SetUp() override {
    InAppReviewTest::SetUp();
    world.BeginBatch();
    world.CreateGameObject("GamePlay")->AddComponent<Vantile::GamePlayPanelScript>();
    levels = world.CreateGameObject("Levels")->AddComponent<Vantile::LevelManager>();
    review = world.CreateGameObject("Review")->AddComponent<InAppReview>();
    world.EndBatch();
    // Thirty entries are enough for the highest level the flow tests use, 21. The comma goes
    // before every entry but the first, and the closing brackets are added in the parse call.
    std::string json = R"({"BlocksLevels": [)";
    for (int i = 1; i <= 30; ++i) json += std::string(i > 1 ? "," : "") + R"({"UUID": "", "Points": 100, "Messages": ["m"]})";
    auto table = Vantile::LevelsConfigService::ParseLevelsConfig(json + "]}");
    // A fatal failure in SetUp keeps the test body from running, so the table is only dereferenced
    // when parsing gave one.
    ASSERT_TRUE(table.has_value());
    levels->SetLevelsConfig(*table);
  }
  // The review lines logged while the level is `level` and `fn` runs, with a few frames after.
  template <class F>
  std::vector<std::string> ReviewLines(int level, F&& fn) {
    // The level is set before capturing starts, so only what the events cause is recorded.
    levels->SetLevelConfigurationAndProgress(0, level);
    auto lines = LinesDuring([&] {
      fn();
      loop.RunFrames(5);
    });
    // Other components may log during the same frames, and their lines would break the exact
    // comparisons.
    std::erase_if(lines, [](const std::string& l) { return !l.starts_with("[REVIEW]"); });
    return lines;
  }
  void Halfway() { Vantile::ProgressBar::OnHalfwayThroughLevel.Invoke(); }
  void Loaded() { levels->OnNewLevelLoaded.Invoke(); }
};

TEST_F(InAppReviewFlowTest, LevelFivesFetchIsUsedWhenLevelSixLoads) {
  ASSERT_EQ(ReviewLines(5, [&] { Halfway(); }),
            (std::vector<std::string>{"[REVIEW] Starting review info request", "[REVIEW] Review info request is successful"}));
  EXPECT_TRUE(review->HasReviewInfo());
  // The launch count is read through a static call and may include launches from earlier tests, so
  // only its increase is compared.
  const int launched = LocalReviewManager::LaunchCount();
  EXPECT_EQ(ReviewLines(6, [&] { Loaded(); }),
            (std::vector<std::string>{"[REVIEW] Attempt to show in-app review",
                                      "[REVIEW] Review sheet requested (no store review sheet on this platform; nothing is shown)",
                                      "[REVIEW] No errors on showing in-app review"}));
  EXPECT_EQ(LocalReviewManager::LaunchCount(), launched + 1);
  EXPECT_FALSE(review->HasReviewInfo());  // used once
}

TEST_F(InAppReviewFlowTest, LevelElevenWithoutAFetchFetchesFirstAndLevelSixteenAsksNothing) {
  EXPECT_TRUE(ReviewLines(16, [&] {
                Halfway();
                Loaded();
              }).empty());
  // Level 16 fetched nothing, so no info is held here. The request lines therefore appear between
  // the attempt and the sheet, unlike at level 6 after a fetch at level 5.
  EXPECT_EQ(ReviewLines(11, [&] { Loaded(); }),
            (std::vector<std::string>{"[REVIEW] Attempt to show in-app review", "[REVIEW] Starting review info request",
                                      "[REVIEW] Review info request is successful",
                                      "[REVIEW] Review sheet requested (no store review sheet on this platform; nothing is shown)",
                                      "[REVIEW] No errors on showing in-app review"}));
}

TEST_F(InAppReviewFlowTest, ServiceErrorsAreLoggedWithTheirNames) {
  // With no info held, loading level 21 has to request it first. The failed request is reported
  // twice under the same name, once for the request and once for the showing, and no sheet is
  // requested.
  LocalReviewManager::SetFailure("NETWORK_ERROR");
  EXPECT_EQ(ReviewLines(21, [&] { Loaded(); }),
            (std::vector<std::string>{"[REVIEW] Attempt to show in-app review", "[REVIEW] Starting review info request",
                                      "[REVIEW] Got error in review info request\nNETWORK_ERROR",
                                      "[REVIEW] Got error while showing review\nNETWORK_ERROR"}));
}

}  // namespace
