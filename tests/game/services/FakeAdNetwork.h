/*
 * Lets a test play both sides of an ad's life: the code under test gets its ads from the network
 * object, which keeps each one in a list by kind. The test takes the same object from that list,
 * fires its load, reward and close events, and reads the counters of the calls made on it. Each ad
 * is stamped with the hand-moved time of its creation.
 */
#pragma once
// An advertising network under the test's control: its ads load, show and close when the test
// says so (from any thread), and a clock the test moves by hand.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "game/services/AdProvider.h"
#include "game/services/DateTimeClock.h"

namespace testutil {

class FakeClock : public Vantile::DateTimeClock {
 public:
  TimePoint now = TimePoint{} + std::chrono::hours(24 * 365 * 30);
  TimePoint Now() const override { return now; }
};

class FakeAd : public Vantile::AdObject {
 public:
  FakeAd(std::string kind_, std::string unit_, Vantile::DateTimeClock::TimePoint made_)
      : kind(std::move(kind_)), unit(std::move(unit_)), made(made_) {}

  bool IsLoaded() const override { return loaded.load(); }
  // Only counts the request; the ad stays unloaded until the test calls FinishLoading.
  void LoadAd(const Vantile::AdRequest&) override { ++loads; }
  void Show() override {
    ++shows;
    loaded = false;  // an ad is shown once
  }
  void Hide() override { ++hides; }
  void Destroy() override { ++destroys; }

  // The network's side.
  void FinishLoading() {
    // Set before the event goes out, so a handler that asks IsLoaded already gets true.
    loaded = true;
    OnAdLoaded.Invoke();
  }
  void EarnReward() { OnUserEarnedReward.Invoke(); }
  void Close() { OnAdClosed.Invoke(); }

  std::string kind, unit;
  Vantile::DateTimeClock::TimePoint made;
  std::atomic<bool> loaded{false};
  int loads = 0, shows = 0, hides = 0, destroys = 0;
};

class FakeAdNetwork : public Vantile::AdProvider {
 public:
  explicit FakeAdNetwork(std::shared_ptr<FakeClock> clock_) : clock(std::move(clock_)) {}

  void Initialize(std::function<void(const std::vector<AdapterStatus>&)> onInitialized) override {
    // Reports back before Initialize returns, with one adapter ready and one not, so both outcomes
    // are met.
    onInitialized({AdapterStatus{"FakeMediation", true}, AdapterStatus{"FakeSleepy", false}});
  }
  std::shared_ptr<Vantile::AdObject> CreateRewardedAd(const std::string& unit) override {
    return Keep(rewarded, "rewarded", unit);
  }
  std::shared_ptr<Vantile::AdObject> CreateInterstitialAd(const std::string& unit) override {
    return Keep(interstitials, "interstitial", unit);
  }
  std::shared_ptr<Vantile::AdObject> CreateBannerView(const std::string& unit, Vantile::AdSize size,
                                                      Vantile::AdPosition) override {
    bannerSize = size;
    return Keep(banners, "banner", unit);
  }

  std::shared_ptr<FakeClock> clock;
  std::vector<std::shared_ptr<FakeAd>> rewarded, interstitials, banners;
  Vantile::AdSize bannerSize{};

 private:
  std::shared_ptr<FakeAd> Keep(std::vector<std::shared_ptr<FakeAd>>& list, const char* kind, const std::string& unit) {
    // The list shares ownership with the caller, so an ad that has been replaced can still be
    // inspected.
    list.push_back(std::make_shared<FakeAd>(kind, unit, clock->Now()));
    return list.back();
  }
};

}  // namespace testutil
