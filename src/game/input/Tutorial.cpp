#include "game/input/Tutorial.h"

#include "engine/Log.h"

namespace Vantile {

// The scripted tutorials come later; until then starting one only says so and the game goes on
// with PlayingTutorial() false, so the pieces behave as in a normal game.
void Tutorial::StartBlocksTutorial() { engine::Log::Warning("The blocks tutorial is not built yet"); }

void Tutorial::StartHexTutorial() { engine::Log::Warning("The hex tutorial is not built yet"); }

}  // namespace Vantile
