/*
 * Tests when the rating prompt is due and what its three buttons do. The decision depends on
 * counters and flags in the preferences, which the button handlers update: each records the game
 * at which the player was asked, and refusing or rating also ends the prompt. The handlers are
 * static and are called directly, so no panel has to be built. Analytics events and the last
 * opened link serve as evidence of the side effects.
 */
#include "game/ui/RateUsController.h"

#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "game/PrefsFixture.h"
#include "game/base/ConstanceAndTags.h"
#include "game/base/GameData.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/GameUtils.h"

using engine::PlayerPrefs;
using Vantile::AnalyticsManager;
using Vantile::GameData;
using Vantile::GameUtils;
using Vantile::Controllers::RateUsController;

namespace {

struct RatingTest : testutil::PrefsFixture {
  void SetUp() override {
    PrefsFixture::SetUp();
    // Sent events are kept in static state, and the tests compare the whole list, so it has to
    // start empty.
    AnalyticsManager::ClearSentEvents();
  }
};

TEST_F(RatingTest, ThePromptIsDueTwoGamesAfterTheLastAskingUntilRatedOrRefused) {
  struct Case {
    int played, asked, rated, declined;
    bool due;
  };
  // The prompt is due when played minus asked is at least 2 and neither flag is 1. For example, 5
  // - 4 = 1 is too early, 6 - 4 = 2 is due, and 3 - 9 = -6 is not.
  const Case cases[] = {
      {0, 0, 0, 0, false}, {1, 0, 0, 0, false}, {2, 0, 0, 0, true},  {5, 4, 0, 0, false},
      {6, 4, 0, 0, true},  {9, 0, 1, 0, false}, {9, 0, 0, 1, false}, {9, 0, 2, 0, true},  // only 1 counts as rated
      {3, 9, 0, 0, false},  // asked "later" than played (a hand-edited store): not due
  };
  for (const Case& c : cases) {
    // Clears whatever the previous case stored, so that each row depends on its own four values.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("GamesPlayed", c.played);
    PlayerPrefs::SetInt("AskedToRateAtGame", c.asked);
    PlayerPrefs::SetInt("RatedGame", c.rated);
    PlayerPrefs::SetInt("DeclinedGameRate", c.declined);
    EXPECT_EQ(GameUtils::CanShowRateUsPanel(), c.due)
        << c.played << " played, asked at " << c.asked << ", rated " << c.rated << ", declined " << c.declined;
  }
}

TEST_F(RatingTest, LaterAtGameFourAsksAgainAtGameSixNotFive) {
  GameData::SetGamesPlayed(4);
  ASSERT_TRUE(GameUtils::CanShowRateUsPanel());
  // Stores 4 as the last asking, so game 5 gives a difference of 1 and game 6 gives 2. Neither the
  // rated nor the declined flag ends the prompt.
  RateUsController::HandleLaterClick();
  EXPECT_EQ(GameData::AskedToRateAtGame(), 4);
  GameData::IncreaseGamesPlayed();
  EXPECT_FALSE(GameUtils::CanShowRateUsPanel());
  GameData::IncreaseGamesPlayed();
  EXPECT_TRUE(GameUtils::CanShowRateUsPanel());
  EXPECT_EQ(AnalyticsManager::SentEvents(), std::vector<std::string>{"remind_later_rate"});
}

TEST_F(RatingTest, NoStopsThePromptForGoodButTheStoreStillOpens) {
  GameData::SetGamesPlayed(2);
  RateUsController::HandleNoClick();
  EXPECT_TRUE(GameData::DeclinedGameRate());
  EXPECT_EQ(GameData::AskedToRateAtGame(), 2);
  // 48 games have passed since the asking at game 2, so only the refusal can be holding the prompt
  // back.
  GameData::SetGamesPlayed(50);
  EXPECT_FALSE(GameUtils::CanShowRateUsPanel());
  GameUtils::ReviewGame();  // the main screen's rate button
  EXPECT_EQ(engine::Application::lastOpenedURL(), std::string(ConstanceAndTags::StoreRatingUrl()));
  EXPECT_EQ(AnalyticsManager::SentEvents(), (std::vector<std::string>{"refuse_rate", "rate"}));
}

TEST_F(RatingTest, RatingOpensTheStoreLinkAndEndsThePromptWithRateSentTwice) {
  ASSERT_FALSE(ConstanceAndTags::StoreRatingUrl().empty());
  GameData::SetGamesPlayed(3);
  RateUsController::HandleRateClick();
  EXPECT_TRUE(GameData::RatedGame());
  EXPECT_EQ(GameData::AskedToRateAtGame(), 3);
  EXPECT_EQ(engine::Application::lastOpenedURL(), std::string(ConstanceAndTags::StoreRatingUrl()));
  // ReviewGame alone sends a single "rate", as the refusal test shows, while this button yields
  // two. Analytics totals for the event therefore count a click here twice.
  EXPECT_EQ(AnalyticsManager::SentEvents(), (std::vector<std::string>{"rate", "rate"}));
  GameData::SetGamesPlayed(30);
  EXPECT_FALSE(GameUtils::CanShowRateUsPanel());
}

}  // namespace

// One store link per platform: the store's own scheme on a phone, a web page elsewhere, since a
// desktop or a browser has nothing that opens market:// (the player would see nothing at all).
TEST(StoreLinks, EachPlatformHasItsOwnLinkAndTheDesktopAndTheBrowserOpenAWebPage) {
  // Passing the platform by name lets one run check all five links, whichever system the test is
  // built for.
  const struct {
    const char* platform;
    const char* scheme;
  } cases[] = {{"Android", "market://"}, {"iOS", "itms-apps://"}, {"Linux", "https://"}, {"Web", "https://"},
               {"Windows", "https://"}};
  for (const auto& c : cases) {
    const std::string link(ConstanceAndTags::StoreRatingUrl(c.platform));
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. A scheme found later in the link would not pass.
    EXPECT_EQ(link.rfind(c.scheme, 0), 0u) << c.platform << ": " << link;
  }
  EXPECT_EQ(ConstanceAndTags::StoreRatingUrl("Android"), ConstanceAndTags::AndroidRateUsUrl());
  EXPECT_EQ(ConstanceAndTags::StoreRatingUrl("iOS"), ConstanceAndTags::IOSRatingUrl());
}
