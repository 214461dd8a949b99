#include "driver/GameHooks.h"

namespace driver {

// The game replaces this with its own hooks (a GameHooks subclass in the game's driver glue).
std::unique_ptr<GameHooks> MakeGameHooks() { return std::make_unique<GameHooks>(); }

}  // namespace driver
