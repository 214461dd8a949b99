#pragma once
// Runs all advertising: the banner at the bottom of the screen, two interstitial slots that serve
// as rewarded interstitials, and one rewarded video. A feature that costs one ad calls
// ShowRewardedVideoAd and gets exactly one of its two callbacks back, on the main thread, when the
// ad (or the countdown that stands in for a missing ad) is over.
//
// The network sits behind AdProvider (LocalAdProvider unless another is given). Its callbacks may
// arrive on any thread; they only set flags that the per-frame step polls. The ad timers read the
// local date and time from a DateTimeClock, so tests can move time by hand.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/services/AdProvider.h"
#include "game/services/DateTimeClock.h"
#include "game/WorldState.h"

namespace Vantile {

enum class RewardedAdMode { RewardedAdWithBackup = 0, InterstitialRewardAdWithBackup = 1 };

class GoogleAdsManager : public engine::Component {
 public:
  using TimePoint = DateTimeClock::TimePoint;

  static GoogleAdsManager* Instance() { return googleAdsMangerInstance().Get(); }

  static constexpr int AD_REQUEST_INTERVAL = 5;                      // seconds between reload steps
  static constexpr int RewardAndInterstitialRefreshRateMinutes = 15;  // an older ad is stale
  static constexpr int BottomBannerRefreshSeconds = 30;               // at most one banner reload per
  static constexpr int BackupCountdownSeconds = 7;                    // the countdown for a missing ad
  static constexpr AdSize BannerSize{320, 50};                        // the standard banner, dp
  static constexpr std::string_view CHANGE_THEME_REWARD = "changeTheme";
  static constexpr std::string_view SAVE_SCORE_REWARD = "saveScore";

  // The network and clock that managers made from now on use; null puts back the defaults
  // (LocalAdProvider and the device's local clock).
  static void UseAdProvider(std::shared_ptr<AdProvider> provider);
  static void UseClock(std::shared_ptr<DateTimeClock> clock);

  // Asks for one more rebuild of the bottom banner (served by the per-frame step).
  void RefreshBottomBanner();
  // The banner's height in screen pixels.
  float BannerHeightInPixels() const;
  // Exactly one of the two callbacks runs later, on the main thread (an empty one is skipped). A
  // new request replaces the callbacks of one still pending.
  void ShowRewardedVideoAd(std::function<void()> rewardCompletedCallback,
                           std::function<void()> rewardNotCompletedCallback,
                           RewardedAdMode rewardedAdMode);

  // Network callbacks (any thread): they only set the flags.
  void HandleRewardAdEarnedReward();
  void HandleRewardAdClosed();
  void HandleRewardedInterstitialClosed();
  void HandleBannerAdLoaded();
  // The countdown dialog's two ends: waited out (watched) or closed by the player.
  void HandleUserWatchedTimerBannerAd();
  void HandleUserClosedTimerBannerAd();

  // Read-backs for tests and the driver.
  int PendingBannerRequests() const { return _requestAndShowBannerAdCount; }
  // Between a ShowRewardedVideoAd and the call of its callback.
  bool RewardPending() const { return _rewardPending; }
  bool HasBanner() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  enum class ReloadAction { Nothing, RequestInterstitials, RequestRewardedAd };

  engine::Routine TimerLoopToReloadRewardAndInterstitial();
  engine::Routine CompleteRewardAdClosedCallback();
  engine::Routine ReloadBottomBanner();
  ReloadAction NextReloadAction() const;
  bool IsStale(TimePoint lastRequest) const;
  void RequestRewardedAd();
  void RequestRewardedInterstitials();
  // Shows a loaded ad in place of the reward (the music pauses while it plays).
  void ShowAd(const std::shared_ptr<AdObject>& ad);
  void Subscribe(const std::shared_ptr<AdObject>& ad, AdEvent AdObject::*event, void (GoogleAdsManager::*handler)());
  std::shared_ptr<AdObject> CurrentBanner() const;
  void SetBanner(std::shared_ptr<AdObject> banner);
  TimePoint Now() const;
  static AdRequest createAdRequest() { return AdRequest{}; }
  static std::string getInterstitialAdUnitId();
  static std::string getBannerAdUnitId();
  static std::string getRewardedAdUnitId();

  static engine::Ref<GoogleAdsManager>& googleAdsMangerInstance() { return Vantile::RegisteredInstance<GoogleAdsManager>(); }
  // Guarded by _bannerMutex: the loaded callback reads it from the network's thread.
  std::shared_ptr<AdObject> _bannerView;
  std::shared_ptr<AdObject> _rewardedAd;
  std::shared_ptr<AdObject> _rewardedInterstitialAd1;
  std::shared_ptr<AdObject> _rewardedInterstitialAd2;
  std::function<void()> _rewardCompletedCallback;
  std::function<void()> _rewardNotCompletedCallback;
  TimePoint _lastRefreshedBottomBannerTimestamp;
  TimePoint _lastRefreshedRewardedAd;
  TimePoint _lastRefreshedRewardedInterstitialAd1;
  TimePoint _lastRefreshedRewardedInterstitialAd2;
  // Written by network and dialog callbacks (any thread): the reward flag first, then the flag the
  // per-frame step polls, with release order so the step sees the reward flag that went with it.
  std::atomic<bool> _backFromRewardedAd{false};
  std::atomic<bool> _lastRewardAdRewarded{false};
  int _requestAndShowBannerAdCount = 0;

  bool _rewardPending = false;
  // The ad on screen for the pending request, kept alive until it reports back even when its slot
  // was refilled meanwhile.
  std::shared_ptr<AdObject> _showingAd;
  std::shared_ptr<DateTimeClock> _clock;
  std::shared_ptr<AdProvider> _provider;
  mutable std::mutex _bannerMutex;
  struct Subscription {
    std::weak_ptr<AdObject> ad;
    AdEvent AdObject::*event;
    int id;
  };
  std::vector<Subscription> _subscriptions;
};

}  // namespace Vantile
