#include "game/services/GoogleAdsManager.h"

namespace Vantile {

void GoogleAdsManager::RefreshBottomBanner() {
  // not built yet
}

void GoogleAdsManager::ShowRewardedVideoAd(std::function<void()> /*rewardCompletedCallback*/,
                                           std::function<void()> /*rewardNotCompletedCallback*/,
                                           RewardedAdMode /*rewardedAdMode*/) {
  // not built yet
}

void GoogleAdsManager::Awake() {
  // not built yet
}

}  // namespace Vantile
