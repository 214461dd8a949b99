/*
 * Registers its object with the world as soon as it wakes.
 */
#include "game/ui/DDOL.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace Vantile {

void DDOL::Awake() { world().DontDestroyOnLoad(&gameObject()); }

}  // namespace Vantile
