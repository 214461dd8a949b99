#pragma once
// One ad of the advertising network: a rewarded video, an interstitial or a banner view. The
// network fills it when asked to load; showing it clears its loaded flag (an ad is shown once).
// Its events may be raised on any thread (see AdEvent).
#include "game/services/AdEvent.h"

namespace Vantile {

// What a load asks the network for; the game sends a default request with no extras.
struct AdRequest {};

class AdObject {
 public:
  virtual ~AdObject() = default;

  virtual bool IsLoaded() const = 0;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  // Banners only: takes the banner off the screen without destroying it.
  virtual void Hide() = 0;
  // Frees what the network holds for the ad; the object is not used afterwards.
  virtual void Destroy() = 0;

  AdEvent OnAdLoaded;
  AdEvent OnAdClosed;
  AdEvent OnUserEarnedReward;
};

}  // namespace Vantile
