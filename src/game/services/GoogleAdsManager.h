#pragma once
// The advertising front: the bottom banner and rewarded videos. Only the entry points the game
// flow calls are declared here; the ad stand-in behind them is filled in with the ads work.
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"

namespace Vantile {

enum class RewardedAdMode { RewardedAdWithBackup = 0, InterstitialRewardAdWithBackup = 1 };

class GoogleAdsManager : public engine::Component {
 public:
  static GoogleAdsManager* Instance() { return googleAdsMangerInstance.Get(); }

  // Asks for the bottom banner to be rebuilt on the next frame.
  void RefreshBottomBanner();
  // Exactly one of the two callbacks runs, on the main thread.
  void ShowRewardedVideoAd(std::function<void()> rewardCompletedCallback,
                           std::function<void()> rewardNotCompletedCallback,
                           RewardedAdMode rewardedAdMode);

 protected:
  void Awake() override;

 private:
  static inline engine::Ref<GoogleAdsManager> googleAdsMangerInstance;
  int _requestAndShowBannerAdCount = 0;
};

}  // namespace Vantile
