#pragma once
// The advertising network behind GoogleAdsManager: it starts up once and makes the ad objects.
// The game ships LocalAdProvider; a network for a phone build implements this same surface.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/services/AdObject.h"

namespace Vantile {

// Size of a banner in density-independent pixels.
struct AdSize {
  int width = 320;
  int height = 50;
};

enum class AdPosition { Bottom };

class AdProvider {
 public:
  struct AdapterStatus {
    std::string name;
    bool ready = false;
  };

  virtual ~AdProvider() = default;

  // Starts the network; `onInitialized` gets the state of each of its mediation adapters (it may
  // be called on another thread).
  virtual void Initialize(std::function<void(const std::vector<AdapterStatus>&)> onInitialized) = 0;
  virtual std::shared_ptr<AdObject> CreateRewardedAd(const std::string& adUnitId) = 0;
  virtual std::shared_ptr<AdObject> CreateInterstitialAd(const std::string& adUnitId) = 0;
  virtual std::shared_ptr<AdObject> CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
};

}  // namespace Vantile
