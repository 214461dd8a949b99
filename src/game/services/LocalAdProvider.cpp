#include "game/services/LocalAdProvider.h"

namespace Vantile {

namespace {

// An ad with nothing to fetch it from: loading finds nothing, so it is never loaded and never
// raises an event.
class OfflineAd : public AdObject {
 public:
  bool IsLoaded() const override { return false; }
  void LoadAd(const AdRequest&) override {}
  void Show() override {}
  void Hide() override {}
  void Destroy() override {}
};

}  // namespace

void LocalAdProvider::Initialize(std::function<void(const std::vector<AdapterStatus>&)> onInitialized) {
  // The only adapter has no network to reach, so it never becomes ready.
  if (onInitialized) onInitialized({AdapterStatus{AdapterName, false}});
}

std::shared_ptr<AdObject> LocalAdProvider::CreateRewardedAd(const std::string&) { return std::make_shared<OfflineAd>(); }

std::shared_ptr<AdObject> LocalAdProvider::CreateInterstitialAd(const std::string&) {
  return std::make_shared<OfflineAd>();
}

std::shared_ptr<AdObject> LocalAdProvider::CreateBannerView(const std::string&, AdSize, AdPosition) {
  return std::make_shared<OfflineAd>();
}

}  // namespace Vantile
