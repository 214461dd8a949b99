/*
 * Turns each request for a rewarded ad into one later callback, and limits how often the bottom
 * banner is reloaded. ShowRewardedVideoAd stores the callbacks, then shows the first loaded ad or
 * opens a countdown dialog. Whichever of these ends sets the reward flag where it applies and then
 * the flag that says the player is back. Update polls that second flag and starts a routine that
 * resumes the music, waits a frame and runs the matching callback. Awake has to run before the
 * rest, since it chooses the provider and the clock that Start and Update use.
 */
#include "game/services/GoogleAdsManager.h"

#include "engine/Screen.h"
#include "engine/World.h"
#include "game/base/Logging.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/LocalAdProvider.h"
#include "game/services/LocalizedTextFacade.h"
#include "game/ui/DialogManager.h"

namespace Vantile {

namespace {

// Held outside the manager, so a choice made before a manager exists is still there when its Awake
// runs.
std::shared_ptr<AdProvider>& ChosenProvider() {
  static std::shared_ptr<AdProvider> provider;
  return provider;
}

std::shared_ptr<DateTimeClock>& ChosenClock() {
  static std::shared_ptr<DateTimeClock> clock;
  return clock;
}

}  // namespace

void GoogleAdsManager::UseAdProvider(std::shared_ptr<AdProvider> provider) { ChosenProvider() = std::move(provider); }

void GoogleAdsManager::UseClock(std::shared_ptr<DateTimeClock> clock) { ChosenClock() = std::move(clock); }

void GoogleAdsManager::Awake() {
  googleAdsMangerInstance = this;
  _provider = ChosenProvider() ? ChosenProvider() : std::make_shared<LocalAdProvider>();
  _clock = ChosenClock() ? ChosenClock() : DateTimeClock::Local();
  const TimePoint now = Now();
  // Due at once: the first banner reload may run in the first frame, and every ad counts as stale.
  _lastRefreshedBottomBannerTimestamp = now - std::chrono::seconds(BottomBannerRefreshSeconds);
  const auto stale = std::chrono::minutes(RewardAndInterstitialRefreshRateMinutes);
  _lastRefreshedRewardedAd = now - stale;
  _lastRefreshedRewardedInterstitialAd1 = now - stale;
  _lastRefreshedRewardedInterstitialAd2 = now - stale;
}

void GoogleAdsManager::Start() {
  _provider->Initialize([](const std::vector<AdProvider::AdapterStatus>& adapters) {
    for (const auto& adapter : adapters)
      Logging::Log("Adapter: " + adapter.name + (adapter.ready ? " is initialized." : " not ready."));
  });
  _rewardedAd = _provider->CreateRewardedAd(getRewardedAdUnitId());
  Subscribe(_rewardedAd, &AdObject::OnUserEarnedReward, &GoogleAdsManager::HandleRewardAdEarnedReward);
  Subscribe(_rewardedAd, &AdObject::OnAdClosed, &GoogleAdsManager::HandleRewardAdClosed);
  // Update starts a banner reload only while this count is above zero, so this puts in the first
  // request.
  ++_requestAndShowBannerAdCount;
  StartRoutine(TimerLoopToReloadRewardAndInterstitial());
}

// Subscriptions hold their ads weakly: an ad that is already gone is skipped, since its events
// went with it, while a live one must drop the handlers that call into this object.
void GoogleAdsManager::OnDestroy() {
  // After this no network thread can reach the manager any more.
  for (const Subscription& s : _subscriptions)
    if (std::shared_ptr<AdObject> ad = s.ad.lock()) ((*ad).*(s.event)).Remove(s.id);
  _subscriptions.clear();
}

void GoogleAdsManager::RefreshBottomBanner() { ++_requestAndShowBannerAdCount; }

// Density-independent units are defined at 160 dpi, so on a 320 dpi screen the 50 dp banner is 320
// / 160 * 50 = 100 pixels high.
float GoogleAdsManager::BannerHeightInPixels() const {
  return world().GetSystem<engine::Screen>().dpi() / 160.0f * static_cast<float>(BannerSize.height);
}

void GoogleAdsManager::ShowRewardedVideoAd(std::function<void()> rewardCompletedCallback,
                                           std::function<void()> rewardNotCompletedCallback,
                                           RewardedAdMode rewardedAdMode) {
  _rewardCompletedCallback = std::move(rewardCompletedCallback);
  _rewardNotCompletedCallback = std::move(rewardNotCompletedCallback);
  // Both flags are reset before anything is shown, so a report left over from an earlier request
  // is not taken for the end of this one.
  _backFromRewardedAd.store(false);
  _lastRewardAdRewarded.store(false);
  _rewardPending = true;
  // Only RewardedAdWithBackup tries the rewarded video; the other mode goes straight to the
  // interstitials. If the video is not loaded, both modes follow the same path: slot 1, slot 2,
  // then the countdown.
  if (rewardedAdMode == RewardedAdMode::RewardedAdWithBackup && _rewardedAd && _rewardedAd->IsLoaded()) {
    ShowAd(_rewardedAd);
    return;
  }
  if (_rewardedInterstitialAd1 && _rewardedInterstitialAd1->IsLoaded()) {
    ShowAd(_rewardedInterstitialAd1);
    return;
  }
  if (_rewardedInterstitialAd2 && _rewardedInterstitialAd2->IsLoaded()) {
    ShowAd(_rewardedInterstitialAd2);
    return;
  }
  // No ad is ready: the countdown stands in for it, and the music plays on.
  if (UI::DialogManager* dialogs = UI::DialogManager::Instance()) {
    // The dialog's callbacks hold a Ref and check it when they run, so a manager that is gone by
    // then is skipped.
    engine::Ref<GoogleAdsManager> self(this);
    dialogs->ShowTimerModalDialog(Localization::LocalizedTextFacade::DownloadingNewSkin(), BackupCountdownSeconds,
                                  [self] {
                                    if (GoogleAdsManager* ads = self.Get()) ads->HandleUserWatchedTimerBannerAd();
                                  },
                                  [self] {
                                    if (GoogleAdsManager* ads = self.Get()) ads->HandleUserClosedTimerBannerAd();
                                  });
  } else {
    // Without the dialogs there is no countdown to wait out: the request ends unrewarded.
    Logging::LogError("Ads: no dialog manager for the countdown; the reward is not granted");
    // This only sets the flags, so even here the callback comes later from Update and not from
    // inside the caller's own request.
    HandleUserClosedTimerBannerAd();
  }
  AnalyticsManager::SendEvent(GameEvents::unable_to_load_ad_video);
}

// The pause made here is undone in CompleteRewardAdClosedCallback, after the ad has reported that
// it closed.
void GoogleAdsManager::ShowAd(const std::shared_ptr<AdObject>& ad) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PauseInGameMusicLoop();
  _showingAd = ad;
  ad->Show();
}

// Earning the reward does not finish the request; the close report does, because that is what
// Update polls for.
void GoogleAdsManager::HandleRewardAdEarnedReward() { _lastRewardAdRewarded.store(true); }

// The reward flag stays as the reward event left it: closed early means not watched.
void GoogleAdsManager::HandleRewardAdClosed() { _backFromRewardedAd.store(true, std::memory_order_release); }

// An interstitial has no reward event: closing it always counts as watched.
void GoogleAdsManager::HandleRewardedInterstitialClosed() {
  _lastRewardAdRewarded.store(true);
  _backFromRewardedAd.store(true, std::memory_order_release);
}

void GoogleAdsManager::HandleUserWatchedTimerBannerAd() {
  _lastRewardAdRewarded.store(true);
  _backFromRewardedAd.store(true, std::memory_order_release);
}

void GoogleAdsManager::HandleUserClosedTimerBannerAd() {
  _lastRewardAdRewarded.store(false);
  _backFromRewardedAd.store(true, std::memory_order_release);
}

void GoogleAdsManager::Update() {
  // The exchange reads and clears the flag in one step, so one report starts one routine. Its
  // acquire side pairs with the release stores in the handlers, which makes the reward flag
  // written before them visible here. A due banner reload waits for a later frame.
  if (_backFromRewardedAd.exchange(false, std::memory_order_acq_rel)) {
    StartRoutine(CompleteRewardAdClosedCallback());
    return;
  }
  const TimePoint now = Now();
  // A request made 10 seconds after the last reload stays in the count until more than 30 seconds
  // have passed. The time is stamped when the reload starts, whatever its result, so a failing
  // network is not asked again every frame.
  if (now > _lastRefreshedBottomBannerTimestamp + std::chrono::seconds(BottomBannerRefreshSeconds) &&
      _requestAndShowBannerAdCount > 0) {
    _lastRefreshedBottomBannerTimestamp = now;
    StartRoutine(ReloadBottomBanner());
  }
}

engine::Routine GoogleAdsManager::CompleteRewardAdClosedCallback() {
  if (AudioManager* audio = AudioManager::Instance()) audio->UnpauseInGameMusicLoop();
  co_await engine::NextFrame();
  // The callbacks are taken, not copied: a stray second report of the same ad grants nothing.
  std::function<void()> callback =
      _lastRewardAdRewarded.load() ? std::move(_rewardCompletedCallback) : std::move(_rewardNotCompletedCallback);
  // All state of the request is cleared before the callback runs, so the callback may call
  // ShowRewardedVideoAd itself without its new request being wiped.
  _rewardCompletedCallback = nullptr;
  _rewardNotCompletedCallback = nullptr;
  _lastRewardAdRewarded.store(false);
  _rewardPending = false;
  _showingAd.reset();
  if (callback) callback();
}

GoogleAdsManager::TimePoint GoogleAdsManager::Now() const { return _clock->Now(); }

}  // namespace Vantile
