/*
 * Both calls finish before returning: each hands back a new operation already marked done, with an
 * error name if it failed.
 */
#include "game/services/LocalReviewManager.h"

#include "game/base/Logging.h"

namespace Vantile {

std::shared_ptr<LocalReviewManager::Operation> LocalReviewManager::RequestReviewFlow() {
  auto op = std::make_shared<Operation>();
  op->isDone = true;
  if (!_failure.empty())
    op->error = _failure;
  else
    op->result = ReviewInfo{++_fetches};
  return op;
}

std::shared_ptr<LocalReviewManager::Operation> LocalReviewManager::LaunchReviewFlow(const std::optional<ReviewInfo>& info) {
  auto op = std::make_shared<Operation>();
  op->isDone = true;
  // A set failure is reported even when `info` is missing too.
  if (!_failure.empty()) {
    op->error = _failure;
  } else if (!info) {
    // Launching needs fetched information; without it nothing is counted.
    op->error = "INVALID_REQUEST";
  } else {
    ++_launches;
    Logging::Log("[REVIEW] Review sheet requested (no store review sheet on this platform; nothing is shown)");
  }
  return op;
}

}  // namespace Vantile
