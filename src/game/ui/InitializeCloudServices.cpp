#include "game/ui/InitializeCloudServices.h"

namespace Vantile {

void InitializeCloudServices::Awake() {
  // not built yet
}

void InitializeCloudServices::Start() {
  // not built yet
}

}  // namespace Vantile
