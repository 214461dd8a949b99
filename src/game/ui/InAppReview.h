#pragma once
// The store's in-app review sheet, driven by level progress: the review information is fetched
// when the player is halfway through level 5, 10, 20, 30 ..., and the sheet is requested when
// level 6, 11, 21, 31 ... loads. Whether a sheet really shows is the service's decision.
#include <memory>
#include <optional>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/base/Singleton.h"
#include "game/services/LocalReviewManager.h"

namespace Vantile {

class LevelManager;

class InAppReview : public Singleton<InAppReview> {
 public:
  static bool ShouldRequestReviewInfo(int level);
  static bool ShouldShowReview(int level);
  // The same for the level playing now.
  bool ShouldRequestReviewInfo() const;
  bool ShouldShowReview() const;

  void InitiateRequestReviewInfo();
  void InitiateShowReview();

  bool HasReviewInfo() const { return _playReviewInfo.has_value(); }
  bool RequestInProgress() const { return _reviewInfoRequestInProgress; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine RequestReviewInfo();
  engine::Routine ShowReview();

  std::unique_ptr<LocalReviewManager> _reviewManager;
  std::optional<LocalReviewManager::ReviewInfo> _playReviewInfo;
  bool _reviewInfoRequestInProgress = false;
  int _halfwaySubscription = -1;
  int _levelLoadedSubscription = -1;
  engine::Ref<LevelManager> _levels;
};

}  // namespace Vantile
