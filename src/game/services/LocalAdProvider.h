#pragma once
// The advertising network of a machine without one: it starts at once and its ads never load, as
// on a phone without network. Every rewarded request therefore takes the countdown that stands in
// for a missing ad, and no banner ever shows (its place on screen stays reserved).
#include "game/services/AdProvider.h"

namespace Vantile {

class LocalAdProvider : public AdProvider {
 public:
  static constexpr const char* AdapterName = "LocalAdapter";

  void Initialize(std::function<void(const std::vector<AdapterStatus>&)> onInitialized) override;
  std::shared_ptr<AdObject> CreateRewardedAd(const std::string& adUnitId) override;
  std::shared_ptr<AdObject> CreateInterstitialAd(const std::string& adUnitId) override;
  std::shared_ptr<AdObject> CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) override;
};

}  // namespace Vantile
