// GoogleAdsManager: keeping ads loaded (the reload loop and the bottom banner).
#include "game/services/AdUnitIds.h"
#include "game/services/GoogleAdsManager.h"

namespace Vantile {

// Age counts from the moment of the request, not from when the ad finished loading. The comparison
// is strict: at 12:00 a request made at 11:45 is still fresh, one made a second earlier is stale.
bool GoogleAdsManager::IsStale(TimePoint lastRequest) const {
  return lastRequest < Now() - std::chrono::minutes(RewardAndInterstitialRefreshRateMinutes);
}

// Interstitials come first: the rewarded ad is considered when both slots hold a loaded, fresh ad.
// An ad that is still loading counts as not ready.
GoogleAdsManager::ReloadAction GoogleAdsManager::NextReloadAction() const {
  auto ready = [](const std::shared_ptr<AdObject>& ad) { return ad && ad->IsLoaded(); };
  // A loaded pair that grew stale still chooses the interstitials, which then keep it: nothing is
  // reloaded until one of them is shown.
  if (!ready(_rewardedInterstitialAd1) || !ready(_rewardedInterstitialAd2) ||
      IsStale(_lastRefreshedRewardedInterstitialAd1) || IsStale(_lastRefreshedRewardedInterstitialAd2))
    return ReloadAction::RequestInterstitials;
  if (!ready(_rewardedAd) || IsStale(_lastRefreshedRewardedAd)) return ReloadAction::RequestRewardedAd;
  return ReloadAction::Nothing;
}

engine::Routine GoogleAdsManager::TimerLoopToReloadRewardAndInterstitial() {
  for (;;) {
    // The choice is made before the wait and carried out five seconds later, so it can be out of
    // date by then. Both request methods look at the slots again, and an ad that finished loading
    // in between is kept. One pass makes at most one request, so two empty slots need at least two
    // passes.
    const ReloadAction action = NextReloadAction();
    co_await engine::WaitSeconds(static_cast<float>(AD_REQUEST_INTERVAL));
    if (action == ReloadAction::RequestInterstitials)
      RequestRewardedInterstitials();
    else if (action == ReloadAction::RequestRewardedAd)
      RequestRewardedAd();
  }
}

void GoogleAdsManager::RequestRewardedInterstitials() {
  std::shared_ptr<AdObject>* slot = nullptr;
  TimePoint* lastRequest = nullptr;
  // Slot 2 gets its turn once slot 1 holds a loaded ad. The slot and its timestamp are picked
  // together, so the request time lands on the ad it belongs to.
  if (!_rewardedInterstitialAd1 || !_rewardedInterstitialAd1->IsLoaded()) {
    slot = &_rewardedInterstitialAd1;
    lastRequest = &_lastRefreshedRewardedInterstitialAd1;
  } else if (!_rewardedInterstitialAd2 || !_rewardedInterstitialAd2->IsLoaded()) {
    slot = &_rewardedInterstitialAd2;
    lastRequest = &_lastRefreshedRewardedInterstitialAd2;
  } else {
    return;
  }
  // Replaces whatever the slot held, also an ad still loading.
  *slot = _provider->CreateInterstitialAd(getInterstitialAdUnitId());
  Subscribe(*slot, &AdObject::OnAdClosed, &GoogleAdsManager::HandleRewardedInterstitialClosed);
  (*slot)->LoadAd(createAdRequest());
  *lastRequest = Now();
}

// Unlike the interstitials, the rewarded ad is loaded again in the same object, so handlers
// already attached to it stay. Without an object there is nothing to load.
void GoogleAdsManager::RequestRewardedAd() {
  if (!_rewardedAd || _rewardedAd->IsLoaded()) return;
  _rewardedAd->LoadAd(createAdRequest());
  _lastRefreshedRewardedAd = Now();
}

// The old banner is hidden, destroyed and released over separate frames before its successor is
// created, so two banners are not on screen together.
engine::Routine GoogleAdsManager::ReloadBottomBanner() {
  if (std::shared_ptr<AdObject> old = CurrentBanner()) {
    old->Hide();
    co_await engine::NextFrame();
    old->Destroy();
    co_await engine::NextFrame();
    SetBanner(nullptr);
  }
  // The local pointer keeps the new banner alive across the frame waits, whatever happens to the
  // shared slot.
  std::shared_ptr<AdObject> banner = _provider->CreateBannerView(getBannerAdUnitId(), BannerSize, AdPosition::Bottom);
  SetBanner(banner);
  co_await engine::NextFrame();
  banner->LoadAd(createAdRequest());
  co_await engine::NextFrame();
  Subscribe(banner, &AdObject::OnAdLoaded, &GoogleAdsManager::HandleBannerAdLoaded);
  // Counted down at the end, so PendingBannerRequests still includes a reload that is under way.
  --_requestAndShowBannerAdCount;
  // A banner that loaded before anyone listened still shows.
  if (banner->IsLoaded()) HandleBannerAdLoaded();
}

// Works on its own copy of the pointer: the banner stays alive during Show, and the mutex is not
// held while the ad's code runs.
void GoogleAdsManager::HandleBannerAdLoaded() {
  if (std::shared_ptr<AdObject> banner = CurrentBanner()) banner->Show();
}

bool GoogleAdsManager::HasBanner() const { return CurrentBanner() != nullptr; }

std::shared_ptr<AdObject> GoogleAdsManager::CurrentBanner() const {
  std::lock_guard lock(_bannerMutex);
  return _bannerView;
}

void GoogleAdsManager::SetBanner(std::shared_ptr<AdObject> banner) {
  std::lock_guard lock(_bannerMutex);
  _bannerView = std::move(banner);
}

// Events belong to the ad object, so a newly created ad needs its own subscription. The handler
// holds a plain pointer to this manager and must be removed before the manager goes away; the
// record keeps the ad, event and id needed for that. Its weak pointer does not prolong the ad's
// life, and records of ads already gone are dropped here first.
void GoogleAdsManager::Subscribe(const std::shared_ptr<AdObject>& ad, AdEvent AdObject::*event,
                                 void (GoogleAdsManager::*handler)()) {
  std::erase_if(_subscriptions, [](const Subscription& s) { return s.ad.expired(); });
  const int id = ((*ad).*event).Add([this, handler] { (this->*handler)(); });
  _subscriptions.push_back(Subscription{ad, event, id});
}

std::string GoogleAdsManager::getInterstitialAdUnitId() { return AdUnitIds::Get().interstitial; }

std::string GoogleAdsManager::getBannerAdUnitId() { return AdUnitIds::Get().banner; }

std::string GoogleAdsManager::getRewardedAdUnitId() { return AdUnitIds::Get().rewarded; }

}  // namespace Vantile
