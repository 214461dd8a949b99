#pragma once
// The advertising front: the bottom banner and rewarded videos. No ad network is wired in yet, so
// every reward request takes the stand-by path: after the stand-by time the reward counts as
// earned, as when the player waits out the countdown that stands in for a missing ad. The
// callbacks always run on the main thread, from the per-frame step.
#include <atomic>
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Vantile {

enum class RewardedAdMode { RewardedAdWithBackup = 0, InterstitialRewardAdWithBackup = 1 };

class GoogleAdsManager : public engine::Component {
 public:
  static GoogleAdsManager* Instance() { return googleAdsMangerInstance.Get(); }

  static constexpr int StandByCountdownSeconds = 7;

  // Asks for the bottom banner to be rebuilt on the next frame.
  void RefreshBottomBanner();
  // Exactly one of the two callbacks runs, on the main thread. A new request replaces the
  // callbacks of one still pending.
  void ShowRewardedVideoAd(std::function<void()> rewardCompletedCallback,
                           std::function<void()> rewardNotCompletedCallback,
                           RewardedAdMode rewardedAdMode);
  // The stand-by countdown's two ends: waited out (rewarded) or closed by the player.
  void HandleUserWatchedTimerBannerAd();
  void HandleUserClosedTimerBannerAd();

  int PendingBannerRequests() const { return _requestAndShowBannerAdCount; }
  bool RewardPending() const { return _rewardPending; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Routine StandByCountdown();
  engine::Routine CompleteRewardAdClosedCallback();

  static inline engine::Ref<GoogleAdsManager> googleAdsMangerInstance;
  int _requestAndShowBannerAdCount = 0;
  std::function<void()> _rewardCompletedCallback;
  std::function<void()> _rewardNotCompletedCallback;
  // Written by ad callbacks (any thread), read by the per-frame step.
  std::atomic<bool> _backFromRewardedAd{false};
  std::atomic<bool> _lastRewardAdRewarded{false};
  bool _rewardPending = false;
  engine::RoutineHandle _standBy;
};

}  // namespace Vantile
