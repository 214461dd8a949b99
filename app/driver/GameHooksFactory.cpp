/*
 * Makes GameSceneHooks the hooks that DriverMain hands to its runner.
 */
#include "driver/GameHooks.h"
#include "driver/GameSceneHooks.h"

namespace driver {

std::unique_ptr<GameHooks> MakeGameHooks() { return std::make_unique<GameSceneHooks>(); }

}  // namespace driver
