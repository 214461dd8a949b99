#include "game/services/GoogleAdsManager.h"

#include "game/services/AnalyticsManager.h"
#include "game/services/AudioManager.h"

namespace Vantile {

// The banner stand-in shows nothing; the count only records that a rebuild was asked for.
void GoogleAdsManager::RefreshBottomBanner() { ++_requestAndShowBannerAdCount; }

void GoogleAdsManager::ShowRewardedVideoAd(std::function<void()> rewardCompletedCallback,
                                           std::function<void()> rewardNotCompletedCallback,
                                           RewardedAdMode /*rewardedAdMode*/) {
  _rewardCompletedCallback = std::move(rewardCompletedCallback);
  _rewardNotCompletedCallback = std::move(rewardNotCompletedCallback);
  _backFromRewardedAd.store(false);
  _lastRewardAdRewarded.store(false);
  _rewardPending = true;
  // No ad is ever loaded: the stand-by countdown takes its place (the music is not paused).
  StopRoutine(_standBy);
  _standBy = StartRoutine(StandByCountdown());
  AnalyticsManager::SendEvent(GameEvents::unable_to_load_ad_video);
}

void GoogleAdsManager::HandleUserWatchedTimerBannerAd() {
  StopRoutine(_standBy);
  _lastRewardAdRewarded.store(true);
  _backFromRewardedAd.store(true);
}

void GoogleAdsManager::HandleUserClosedTimerBannerAd() {
  StopRoutine(_standBy);
  _lastRewardAdRewarded.store(false);
  _backFromRewardedAd.store(true);
}

void GoogleAdsManager::Awake() { googleAdsMangerInstance = this; }

void GoogleAdsManager::Update() {
  if (_backFromRewardedAd.exchange(false)) StartRoutine(CompleteRewardAdClosedCallback());
}

engine::Routine GoogleAdsManager::StandByCountdown() {
  co_await engine::WaitSeconds(static_cast<float>(StandByCountdownSeconds));
  HandleUserWatchedTimerBannerAd();
}

engine::Routine GoogleAdsManager::CompleteRewardAdClosedCallback() {
  if (AudioManager* audio = AudioManager::Instance()) audio->UnpauseInGameMusicLoop();
  co_await engine::NextFrame();
  const bool rewarded = _lastRewardAdRewarded.exchange(false);
  _rewardPending = false;
  std::function<void()> callback = rewarded ? std::move(_rewardCompletedCallback) : std::move(_rewardNotCompletedCallback);
  _rewardCompletedCallback = nullptr;
  _rewardNotCompletedCallback = nullptr;
  if (callback) callback();
}

}  // namespace Vantile
