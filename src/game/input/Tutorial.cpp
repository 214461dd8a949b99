#include "game/input/Tutorial.h"

#include "engine/Log.h"

namespace Vantile {

// The scripted tutorials come later; until then starting one only says so and the game goes on
// with PlayingTutorial() false, so the pieces behave as in a normal game.
void Tutorial::StartBlocksTutorial() { engine::Log::Warning("The blocks tutorial isn't built yet; the game goes on without it"); }

void Tutorial::StartHexTutorial() { engine::Log::Warning("The hex tutorial isn't built yet; the game goes on without it"); }

}  // namespace Vantile
