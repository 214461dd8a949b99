#include "game/ui/ParticleScripts.h"

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/World.h"

namespace Vantile {

// Start runs once, on the first frame the object is active: the scheduling happens once even when
// the effect is switched off and on again.
void ParticleScripts::Start() { StartRoutine(DestroyLater(particleDestroyTime)); }

engine::Routine ParticleScripts::DestroyLater(float seconds) {
  co_await engine::WaitSeconds(seconds);
  world().Destroy(&gameObject());
}

}  // namespace Vantile
