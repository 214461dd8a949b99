#include "game/services/GoogleAdsManager.h"

#include "game/PrefsFixture.h"
#include "game/services/AnalyticsManager.h"

using Vantile::GoogleAdsManager;

namespace {

struct AdsTest : testutil::PrefsFixture {};

TEST_F(AdsTest, RewardWithoutAnAdArrivesOnceAfterTheStandByOrNotWhenClosed) {
  auto* ads = world.CreateGameObject("ads")->AddComponent<GoogleAdsManager>();
  loop.RunFrames(1);
  Vantile::AnalyticsManager::ClearSentEvents();
  int completed = 0, notCompleted = 0;
  ads->ShowRewardedVideoAd([&] { ++completed; }, [&] { ++notCompleted; },
                           Vantile::RewardedAdMode::InterstitialRewardAdWithBackup);
  EXPECT_EQ(Vantile::AnalyticsManager::SentEvents(), std::vector<std::string>{"unable_to_load_ad_video"});
  loop.RunFrames(7 * 60 - 2);
  EXPECT_EQ(completed + notCompleted, 0);
  loop.RunFrames(5);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(notCompleted, 0);
  EXPECT_FALSE(ads->RewardPending());

  ads->ShowRewardedVideoAd([&] { ++completed; }, [&] { ++notCompleted; },
                           Vantile::RewardedAdMode::InterstitialRewardAdWithBackup);
  loop.RunFrames(30);
  ads->HandleUserClosedTimerBannerAd();
  loop.RunFrames(10 * 60);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(notCompleted, 1);
}

}  // namespace
