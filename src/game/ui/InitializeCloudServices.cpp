#include "game/ui/InitializeCloudServices.h"

#include <exception>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/base/Logging.h"

namespace Vantile {

void InitializeCloudServices::Awake() {
  if (InitializeCloudServices* other = _instance.Get(); other != nullptr && other != this) {
    world().Destroy(&gameObject());
    return;
  }
  _instance = engine::Ref<InitializeCloudServices>(this);
}

void InitializeCloudServices::Start() {
  // There is no cloud platform on this machine: the stand-in only records that the game started
  // it. Whatever goes wrong here is logged and nothing else depends on it.
  try {
    Logging::Log("Cloud services initialized (environment \"" + environment + "\")");
  } catch (const std::exception& e) {
    Logging::LogError(std::string("Cloud services initialization failed: ") + e.what());
  }
}

}  // namespace Vantile
