/*
 * Fetches review information ahead of time and later uses it to launch the review flow. Awake ties
 * the halfway event to the fetch and the level-loaded event to the launch, both gated by the
 * current level. The two routines share the stored information and the in-progress flag, so a
 * launch waits for a fetch under way and starts its own if nothing is held.
 */
#include "game/ui/InAppReview.h"

#include "game/base/Logging.h"
#include "game/board/ProgressBar.h"
#include "game/pieces/LevelManager.h"

namespace Vantile {

// Level 20 passes because 20 % 10 is 0. The lower bound keeps out 0, which CurrentLevel() gives
// when there is no level manager.
bool InAppReview::ShouldRequestReviewInfo(int level) { return level == 5 || (level >= 6 && level % 10 == 0); }

// Matches the level after a fetch level: 21 passes because (21 - 1) % 10 is 0, while the lower
// bound keeps out level 1.
bool InAppReview::ShouldShowReview(int level) { return level == 6 || (level >= 7 && (level - 1) % 10 == 0); }

namespace {

int CurrentLevel() {
  const LevelManager* levels = LevelManager::Instance();
  return levels != nullptr ? levels->CurrentLevel() : 0;
}

}  // namespace

bool InAppReview::ShouldRequestReviewInfo() const { return ShouldRequestReviewInfo(CurrentLevel()); }

bool InAppReview::ShouldShowReview() const { return ShouldShowReview(CurrentLevel()); }

void InAppReview::Awake() {
  _reviewManager = std::make_unique<LocalReviewManager>();
  engine::Ref<InAppReview> self(this);
  _halfwaySubscription = ProgressBar::OnHalfwayThroughLevel.Add([self] {
    if (InAppReview* live = self.Get()) live->InitiateRequestReviewInfo();
  });
  if (LevelManager* levels = LevelManager::Instance()) {
    // Kept so that OnDestroy unsubscribes from this same manager, whatever Instance() returns by
    // then.
    _levels = engine::Ref<LevelManager>(levels);
    _levelLoadedSubscription = levels->OnNewLevelLoaded.Add([self] {
      if (InAppReview* live = self.Get()) live->InitiateShowReview();
    });
  }
}

void InAppReview::OnDestroy() {
  if (_halfwaySubscription >= 0) ProgressBar::OnHalfwayThroughLevel.Remove(_halfwaySubscription);
  if (LevelManager* levels = _levels.Get(); levels != nullptr && _levelLoadedSubscription >= 0)
    levels->OnNewLevelLoaded.Remove(_levelLoadedSubscription);
  // Back to -1, the mark for no subscription, so a repeated call removes nothing.
  _halfwaySubscription = _levelLoadedSubscription = -1;
}

void InAppReview::InitiateRequestReviewInfo() {
  if (ShouldRequestReviewInfo()) StartRoutine(RequestReviewInfo());
}

void InAppReview::InitiateShowReview() {
  if (ShouldShowReview()) StartRoutine(ShowReview());
}

engine::Routine InAppReview::RequestReviewInfo() {
  _reviewInfoRequestInProgress = true;
  Logging::Log("[REVIEW] Starting review info request");
  std::shared_ptr<LocalReviewManager::Operation> request = _reviewManager->RequestReviewFlow();
  while (!request->isDone) co_await engine::NextFrame();
  if (!request->error.empty()) {
    Logging::LogError("[REVIEW] Got error in review info request\n" + request->error);
  } else {
    _playReviewInfo = request->result;
    Logging::Log("[REVIEW] Review info request is successful");
  }
  _reviewInfoRequestInProgress = false;
}

engine::Routine InAppReview::ShowReview() {
  Logging::Log("[REVIEW] Attempt to show in-app review");
  while (_reviewInfoRequestInProgress) co_await engine::NextFrame();
  // Covers a fetch that never ran or ended in an error. It is awaited, so the launch comes only
  // after this attempt has finished.
  if (!_playReviewInfo) co_await RequestReviewInfo();
  std::shared_ptr<LocalReviewManager::Operation> launch = _reviewManager->LaunchReviewFlow(_playReviewInfo);
  while (!launch->isDone) co_await engine::NextFrame();
  _playReviewInfo.reset();  // each fetched information is used once
  if (!launch->error.empty())
    Logging::LogError("[REVIEW] Got error while showing review\n" + launch->error);
  else
    Logging::Log("[REVIEW] No errors on showing in-app review");
}

}  // namespace Vantile
