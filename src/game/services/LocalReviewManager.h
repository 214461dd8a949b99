#pragma once
// The in-app review service as this machine has it: no store sheet exists here, so fetching the
// review information always succeeds at once and launching the review flow only logs the request.
// Tests can make the next operations fail with an error name.
#include <memory>
#include <optional>
#include <string>

#include "game/WorldState.h"

namespace Vantile {

class LocalReviewManager {
 public:
  struct ReviewInfo {
    int serial = 0;  // which fetch it came from
  };
  // An operation of the service; `error` names what went wrong (empty when nothing did).
  struct Operation {
    bool isDone = false;
    std::string error;
    std::optional<ReviewInfo> result;
  };

  std::shared_ptr<Operation> RequestReviewFlow();
  std::shared_ptr<Operation> LaunchReviewFlow(const std::optional<ReviewInfo>& info);

  // Every later operation fails with this error name (empty: none fails).
  static void SetFailure(std::string errorName) { perWorld()._failure = std::move(errorName); }
  // How many review flows were launched in this world.
  static int LaunchCount() { return perWorld()._launches; }

 private:
  int _fetches = 0;
  struct PerWorld {
    std::string _failure;
    int _launches = 0;
  };
  static PerWorld& perWorld() { return Vantile::WorldState<PerWorld>(); }
};

}  // namespace Vantile
